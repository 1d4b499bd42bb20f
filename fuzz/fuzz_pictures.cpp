// A downloaded picture's first bytes, as any server could send them: the header is read without reading past the
// bytes given, a size it gives is within the limit, and what the kept-as-it-came path accepts the header accepts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Image.h"
#include "engine/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ImageHeader header;
    std::string error;
    const bool read = engine::ImageHeader::read(data, size, header, error);
    if (read && (header.width < 1 || header.height < 1 || header.width > engine::ImageHeader::maxSide ||
                 header.height > engine::ImageHeader::maxSide))
        std::abort();
    if (!read && error.empty())
        std::abort();
    int width = 0;
    int height = 0;
    const bool png = engine::Image::readPngSize(data, size, width, height);
    if (png && (!read || header.format != engine::ImageHeader::Format::Png || width != header.width ||
                height != header.height))
        std::abort();
    if (engine::Image::isWholePng(data, size) && !png)
        std::abort();
    return 0;
}
