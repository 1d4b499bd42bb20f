/*
 * Keeps the process-wide image codec behind a mutex, handing out shared ownership so that
 * replacing it does not destroy one in use.
 */
#include "engine/ImageCodec.h"

#include <mutex>

namespace engine {

namespace {
std::mutex g_codecMutex;
std::shared_ptr<ImageCodec> g_codec;
} // namespace

void ImageCodec::install(std::shared_ptr<ImageCodec> codec) {
    std::lock_guard<std::mutex> lock(g_codecMutex);
    g_codec = std::move(codec);
}

std::shared_ptr<ImageCodec> ImageCodec::current() {
    std::lock_guard<std::mutex> lock(g_codecMutex);
    return g_codec;
}

} // namespace engine
