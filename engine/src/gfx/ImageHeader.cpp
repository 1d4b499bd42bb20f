#include "engine/ImageHeader.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the whole IHDR chunk: length, type, 13 bytes of data, checksum.
constexpr size_t kPngHeaderBytes = 33;

uint32_t bigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

uint32_t bigEndian16(const uint8_t* at) {
    return (uint32_t{at[0]} << 8) | uint32_t{at[1]};
}

bool startsLike(const uint8_t* data, size_t size, const uint8_t* prefix, size_t prefixSize) {
    return std::equal(data, data + std::min(size, prefixSize), prefix);
}

bool giveSize(uint32_t width, uint32_t height, ImageHeader::Format format, ImageHeader& header, std::string& error) {
    if (width == 0 || height == 0) {
        error = "its header gives no size";
        return false;
    }
    constexpr uint32_t largest = ImageHeader::maxSide;
    if (width > largest || height > largest) {
        error = std::to_string(width) + " x " + std::to_string(height) + " pixels, over the " +
                std::to_string(largest) + " a side a picture may have";
        return false;
    }
    header.format = format;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return true;
}

bool readPng(const uint8_t* data, size_t size, ImageHeader& header, std::string& error) {
    if (size < kPngHeaderBytes) {
        error = "its header is cut off";
        return false;
    }
    if (bigEndian32(data + 8) != 13 || !std::equal(data + 12, data + 16, "IHDR")) {
        error = "its header is malformed";
        return false;
    }
    return giveSize(bigEndian32(data + 16), bigEndian32(data + 20), ImageHeader::Format::Png, header, error);
}

// The frame headers: every SOFn but DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool isFrameHeader(uint8_t code) {
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Walks the markers from SOI to the first frame header, skipping each segment by its length: a size seen inside
// a segment (an embedded thumbnail's, say) is not the picture's.
bool readJpeg(const uint8_t* data, size_t size, ImageHeader& header, std::string& error) {
    const auto cutOff = [&] {
        error = "its header is cut off";
        return false;
    };
    const auto malformed = [&] {
        error = "its header is malformed";
        return false;
    };
    size_t at = 2;
    for (;;) {
        if (at >= size)
            return cutOff();
        if (data[at] != 0xFF)
            return malformed();
        // Any number of fill bytes may stand before a marker's code.
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return cutOff();
        const uint8_t code = data[at++];
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue; // markers that carry no segment
        // A stuffed zero, a second start of image, the end, or the scan before any frame header.
        if (code == 0x00 || code == 0xD8 || code == 0xD9 || code == 0xDA)
            return malformed();
        if (size - at < 2)
            return cutOff();
        const size_t length = bigEndian16(data + at);
        if (length < 2)
            return malformed();
        if (isFrameHeader(code)) {
            // Length, precision, height, width, component count, then three bytes for each component.
            if (length < 8)
                return malformed();
            if (size - at < length)
                return cutOff();
            if (length != 8 + 3 * size_t{data[at + 7]})
                return malformed();
            return giveSize(bigEndian16(data + at + 5), bigEndian16(data + at + 3), ImageHeader::Format::Jpeg, header,
                            error);
        }
        if (size - at < length)
            return cutOff();
        at += length;
    }
}

} // namespace

bool ImageHeader::read(const uint8_t* data, size_t size, ImageHeader& header, std::string& error) {
    if (!data || size == 0) {
        error = "no bytes";
        return false;
    }
    // A signature cut short is still a PNG's: readPng finds its header cut off.
    if (startsLike(data, size, kPngSignature, sizeof kPngSignature))
        return readPng(data, size, header, error);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return readJpeg(data, size, header, error);
    error = "not a PNG or JPEG picture";
    return false;
}

} // namespace engine
