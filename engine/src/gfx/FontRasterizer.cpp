/*
 * Keeps the process-wide font rasterizer behind a mutex. Callers get shared ownership, so one in
 * use survives a replacement; until one is installed they get null.
 */
#include "engine/FontRasterizer.h"

#include <mutex>

namespace engine {

namespace {
std::mutex g_rasterizerMutex;
std::shared_ptr<FontRasterizer> g_rasterizer;
} // namespace

void FontRasterizer::install(std::shared_ptr<FontRasterizer> rasterizer) {
    std::lock_guard<std::mutex> lock(g_rasterizerMutex);
    g_rasterizer = std::move(rasterizer);
}

std::shared_ptr<FontRasterizer> FontRasterizer::current() {
    std::lock_guard<std::mutex> lock(g_rasterizerMutex);
    return g_rasterizer;
}

} // namespace engine
