#pragma once
// Decoded pixels: what textures are made from and what screenshots are saved from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

/// An RGBA8 picture, rows top first, decoded and saved through the installed ImageCodec. A plain value.
class Image {
public:
    /// Decodes PNG or JPEG bytes; false (and one log line) when they are not an image or ImageHeader refuses them.
    bool initWithImageData(const uint8_t* data, size_t size);
    /// Decodes PNG or JPEG bytes without logging; on failure false, with the reason in error.
    bool initWithImageData(const uint8_t* data, size_t size, std::string& error);
    /// Decodes the file found by FileUtils; false (and one log line) when missing or not an image.
    bool initWithImageFile(const std::string& path);
    /// Takes RGBA8 pixels (width * height * 4 bytes, rows top first); false when the sizes disagree.
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);
    /// Saves as PNG (whatever the extension), replacing an existing file; false when it can't be written.
    bool saveToFile(const std::string& path) const;
    /// The width and height the header of PNG bytes gives, without decoding them; false for bytes that are no PNG
    /// file, or whose header ImageHeader refuses (cut off, no size, a side over ImageHeader::maxSide).
    static bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);
    /// Whether PNG bytes hold every chunk whole, from the header through image data to the end chunk, each with
    /// its checksum right: what a cut-off or damaged download fails, checked without decoding the pixels.
    static bool isWholePng(const uint8_t* data, size_t size);

    /// Width in pixels.
    int getWidth() const { return m_width; }
    /// Height in pixels.
    int getHeight() const { return m_height; }
    /// The RGBA8 bytes, rows top first.
    const std::vector<uint8_t>& getData() const { return m_pixels; }
    /// The pixel at column x, row y (row 0 at the top); transparent black outside.
    Color4B getPixel(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
