#pragma once
// A picture ready to draw: its pixels, size and the path it came from.

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Image;

/// What a renderer keeps for a texture it has uploaded (its own surface or GPU object).
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

/// Immutable RGBA8 pixels plus the renderer's handle for them, which the renderer creates on first draw. Once the
/// renderer holds its own copy, a texture that can read its pixels again (a picture file, a placeholder) lets go
/// of them; one made from pixels in memory (text, a generated picture) keeps them. A picture file may still be
/// decoding on another thread (its size is known from the start): whatever asks for its pixels first waits for
/// them, or decodes them itself when no thread has begun.
class Texture : public Ref {
public:
    /// A picture file's encoded bytes on their way to pixels, shared with the thread that decodes them.
    struct Decoding;

    /// A texture of pixels made in memory, remembered under path; autoreleased, null when the image is empty.
    static Texture* createWithImage(const Image& image, const std::string& path);
    /// A texture of the picture decoded from the file at fullPath, which it reads again when it needs its pixels
    /// back; autoreleased, null when the image is empty.
    static Texture* createWithImageFile(const Image& image, const std::string& fullPath);
    /// A magenta and black checkerboard of the given size standing in for the missing image at path.
    static Texture* createPlaceholder(const std::string& path, int width, int height);
    /// A texture of the picture file at fullPath, width x height as its header says, whose pixels come from
    /// decoding; autoreleased, null when the size is empty. Bytes that turn out not to decode give a checkerboard
    /// of that size, a placeholder, and one log line.
    static Texture* createDecoding(const std::shared_ptr<Decoding>& decoding, const std::string& fullPath, int width,
                                   int height);
    /// Decodes bytes for a texture made by createDecoding, unless that has begun elsewhere; any thread.
    static void decode(Decoding& decoding);
    /// Encoded bytes, ready to be decoded by decode().
    static std::shared_ptr<Decoding> encoded(std::vector<uint8_t> bytes);

    /// Width in pixels.
    int getPixelsWide() const { return m_width; }
    /// Height in pixels.
    int getPixelsHigh() const { return m_height; }
    /// The size in points (one pixel is one point).
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    /// The RGBA8 bytes, rows top first, while the texture holds them (see hasPixels).
    const std::vector<uint8_t>& getData() const {
        takeDecoded();
        return m_pixels;
    }
    /// False once the texture let go of its pixels after the renderer made its copy.
    bool hasPixels() const {
        takeDecoded();
        return !m_pixels.empty();
    }
    /// The RGBA8 bytes, held or read again from their source; false (and out empty) when they are gone for good.
    bool copyPixels(std::vector<uint8_t>& out) const;
    /// Whether the pixel at column x, row y (row 0 at the top) is drawn at all (alpha above zero); false outside.
    /// Works after the pixels were let go: the first call then reads them again for a one-bit mask it keeps.
    bool isOpaqueAt(int x, int y) const;
    /// The path it was loaded from (the requested name for a placeholder; empty for text).
    const std::string& getPath() const { return m_path; }
    /// True for the stand-in of a missing or undecodable image.
    bool isPlaceholder() const {
        takeDecoded();
        return m_source == Source::Placeholder;
    }
    /// True while the pixels of a picture file are still with the thread decoding them.
    bool isDecoding() const { return m_decoding != nullptr; }
    /// Takes the decoded pixels when the decoding has ended (true), without waiting; true when nothing is pending.
    bool takeDecodedIfReady() const;

    /// The renderer's handle, or null before the first draw.
    TextureHandle* getHandle() const { return m_handle.get(); }
    /// Gives the texture the renderer's handle (the texture owns it from then on). A texture that can read its
    /// pixels again lets go of them: the renderer has its copy.
    void setHandle(std::unique_ptr<TextureHandle> handle) const;

private:
    enum class Source { Memory, File, Placeholder };

    Texture() = default;
    /// A new autoreleased texture of that size, path and source, with no pixels yet; null for an empty size.
    static Texture* make(int width, int height, const std::string& path, Source source);
    /// Waits for a pending decoding (or runs it here) and takes its pixels.
    void takeDecoded() const {
        if (m_decoding)
            adoptDecoding();
    }
    void adoptDecoding() const;
    bool canReadAgain() const { return m_source != Source::Memory; }
    bool readAgain(std::vector<uint8_t>& out) const;
    static void fillCheckerboard(int width, int height, std::vector<uint8_t>& out);

    int m_width = 0;
    int m_height = 0;
    mutable std::vector<uint8_t> m_pixels;
    mutable std::vector<uint8_t> m_opaqueMask; // one bit a pixel, rows top first; built on demand
    std::string m_path;
    mutable Source m_source = Source::Memory;
    mutable std::shared_ptr<Decoding> m_decoding;
    mutable std::unique_ptr<TextureHandle> m_handle;
};

} // namespace engine
