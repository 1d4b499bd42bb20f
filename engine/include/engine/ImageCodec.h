#pragma once
// Turns encoded image files into RGBA pixels and back. A backend installs the implementation at start.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ImageHeader;

/// Decodes PNG/JPEG bytes to RGBA8 pixels and writes RGBA8 pixels as PNG.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    /// Decodes data into width, height and rows of RGBA8 pixels, top row first; false (with error) on failure.
    /// The header is read first: bytes ImageHeader refuses never reach the decoder, and pixels of another size
    /// than the header gave are refused too.
    bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error);
    /// Writes RGBA8 pixels (top row first) to path as PNG, replacing the file; false (with error) on failure.
    virtual bool savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) = 0;
    /// Lets go of what decoding kept for the calling thread; a thread that decoded calls it before it ends.
    virtual void releaseThreadState() {}

    /// Installs the codec every Image uses (null removes it).
    static void install(std::shared_ptr<ImageCodec> codec);
    /// The installed codec, or null.
    static std::shared_ptr<ImageCodec> current();

protected:
    /// Decodes bytes in the format header names, whose size it gives within bounds; false (with error) on failure.
    virtual bool decodePixels(const uint8_t* data, size_t size, const ImageHeader& header, int& width, int& height,
                              std::vector<uint8_t>& rgba, std::string& error) = 0;
};

} // namespace engine
