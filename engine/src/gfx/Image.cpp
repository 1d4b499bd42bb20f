/*
 * Holds a picture as RGBA bytes, fills it from encoded data, and checks PNG data without decoding
 * it. A file's bytes go to the decoding overload and its pixels on to initWithRawData, the one
 * place here that sets size and pixels. Sides and buffer length therefore agree, which getPixel
 * and saveToFile rely on. Loading and saving need a codec installed first.
 */
#include "engine/Image.h"

#include <algorithm>
#include <array>

#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/ImageHeader.h"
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
    // Four bytes a pixel: 2 x 3 needs exactly 24. The sides are widened before multiplying so that
    // the product does not overflow int. A refusal leaves the earlier picture as it was.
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

namespace {

uint32_t bigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

// The checksum each PNG chunk carries (CRC-32 over its type and data).
uint32_t chunkCrc(const uint8_t* data, size_t size) {
    // Entry n is what eight single-bit steps make of byte n, so the loop below can take a whole
    // byte at a time. Built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace

bool Image::readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    ImageHeader header;
    std::string error;
    if (!ImageHeader::read(data, size, header, error) || header.format != ImageHeader::Format::Png)
        return false;
    width = header.width;
    height = header.height;
    return true;
}

bool Image::isWholePng(const uint8_t* data, size_t size) {
    int width = 0;
    int height = 0;
    if (!readPngSize(data, size, width, height))
        return false;
    bool imageData = false;
    // A chunk takes at least 12 bytes: length, type and checksum. The header check has already
    // required 33, so size - at cannot wrap; IHDR's 13 data bytes then move at from 8 to 33.
    for (size_t at = 8; size - at >= 12;) {
        const uint32_t length = bigEndian32(data + at);
        // Compared by subtraction, so a huge length cannot wrap a sum, and the checksum read below
        // stays inside the data.
        if (length > size - at - 12)
            return false;
        const uint8_t* type = data + at + 4;
        if (chunkCrc(type, length + 4) != bigEndian32(type + 4 + length))
            return false;
        if (std::equal(type, type + 4, "IDAT"))
            imageData = true;
        // The walk ends here: bytes after IEND are not looked at, and a PNG with no IDAT before it
        // is not whole.
        if (std::equal(type, type + 4, "IEND"))
            return imageData;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B(0, 0, 0, 0);
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return Color4B(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

} // namespace engine
