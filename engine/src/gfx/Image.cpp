#include "engine/Image.h"

#include <algorithm>
#include <iterator>

#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace engine {

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    std::string error;
    if (initWithImageData(data, size, error))
        return true;
    log(LogLevel::Warning, "image: cannot decode: " + error);
    return false;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, std::string& error) {
    auto codec = ImageCodec::current();
    if (!codec) {
        error = "no image codec installed";
        return false;
    }
    if (!data || size == 0) {
        error = "no bytes";
        return false;
    }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    if (!codec->decode(data, size, width, height, pixels, error))
        return false;
    if (!initWithRawData(width, height, std::move(pixels))) {
        error = "bad pixel data";
        return false;
    }
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    if (bytes.empty()) {
        log(LogLevel::Warning, "image: cannot read " + path);
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    auto codec = ImageCodec::current();
    if (!codec || m_pixels.empty()) {
        log(LogLevel::Warning, "image: nothing to save to " + path);
        return false;
    }
    std::string error;
    if (!codec->savePng(path, m_width, m_height, m_pixels.data(), error)) {
        log(LogLevel::Warning, "image: cannot save " + path + ": " + error);
        return false;
    }
    return true;
}

bool Image::readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const uint8_t header[] = {'I', 'H', 'D', 'R'};
    if (!data || size < 33 || !std::equal(std::begin(signature), std::end(signature), data) ||
        !std::equal(std::begin(header), std::end(header), data + 12))
        return false;
    auto big = [data](size_t at) {
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) |
               uint32_t{data[at + 3]};
    };
    constexpr uint32_t largest = 16384;
    const uint32_t w = big(16);
    const uint32_t h = big(20);
    if (w == 0 || h == 0 || w > largest || h > largest)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B(0, 0, 0, 0);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return Color4B(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

} // namespace engine
