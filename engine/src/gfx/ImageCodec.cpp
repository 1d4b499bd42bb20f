#include "engine/ImageCodec.h"

#include <mutex>

#include "engine/ImageHeader.h"

namespace engine {

namespace {
std::mutex g_codecMutex;
std::shared_ptr<ImageCodec> g_codec;
} // namespace

// Every decode of the game comes through here, whoever asks: a picture's size is known before a byte of its
// pixels is made, and one that claims too much costs nothing.
bool ImageCodec::decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error) {
    ImageHeader header;
    if (!ImageHeader::read(data, size, header, error))
        return false;
    if (!decodePixels(data, size, header, width, height, rgba, error))
        return false;
    if (width != header.width || height != header.height) {
        error = "its pixels are not of the size its header gives";
        rgba.clear();
        return false;
    }
    return true;
}

void ImageCodec::install(std::shared_ptr<ImageCodec> codec) {
    std::lock_guard<std::mutex> lock(g_codecMutex);
    g_codec = std::move(codec);
}

std::shared_ptr<ImageCodec> ImageCodec::current() {
    std::lock_guard<std::mutex> lock(g_codecMutex);
    return g_codec;
}

} // namespace engine
