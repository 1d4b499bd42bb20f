#pragma once
// What an encoded picture says of itself in its first bytes, read before any decoder is let near it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// The format and size an encoded picture's header gives, read without decoding it. The game takes PNG and JPEG
/// pictures; bytes of any other kind are refused here rather than handed to a decoder to guess at.
struct ImageHeader {
    /// The formats whose headers are read.
    enum class Format { Png, Jpeg };

    /// The longest side a picture may have, in pixels: the largest texture many phones take. Decoding costs width x
    /// height x 4 bytes whatever the file's own size, so a header claiming more is refused before anything decodes.
    static constexpr int maxSide = 4096;

    /// Reads the header of PNG or JPEG bytes; false, with the reason in error, for bytes of another kind, a header
    /// cut off or malformed, a side of 0, or a side over maxSide.
    static bool read(const uint8_t* data, size_t size, ImageHeader& header, std::string& error);

    /// Which format the bytes are in.
    Format format = Format::Png;
    /// Width in pixels, from 1 to maxSide.
    int width = 0;
    /// Height in pixels, from 1 to maxSide.
    int height = 0;
};

} // namespace engine
