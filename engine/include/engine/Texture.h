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

/// Immutable RGBA8 pixels plus the renderer's handle for them, which the renderer creates on first draw.
class Texture : public Ref {
public:
    /// A texture of the image's pixels, remembered under path; autoreleased, null when the image is empty.
    static Texture* createWithImage(const Image& image, const std::string& path);
    /// A magenta and black checkerboard of the given size standing in for the missing image at path.
    static Texture* createPlaceholder(const std::string& path, int width, int height);

    /// Width in pixels.
    int getPixelsWide() const { return m_width; }
    /// Height in pixels.
    int getPixelsHigh() const { return m_height; }
    /// The size in points (one pixel is one point).
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    /// The RGBA8 bytes, rows top first.
    const std::vector<uint8_t>& getData() const { return m_pixels; }
    /// The path it was loaded from (the requested name for a placeholder; empty for text).
    const std::string& getPath() const { return m_path; }
    /// True for the stand-in of a missing or undecodable image.
    bool isPlaceholder() const { return m_placeholder; }

    /// The renderer's handle, or null before the first draw.
    TextureHandle* getHandle() const { return m_handle.get(); }
    /// Gives the texture the renderer's handle (the texture owns it from then on).
    void setHandle(std::unique_ptr<TextureHandle> handle) const { m_handle = std::move(handle); }

private:
    Texture() = default;

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    std::string m_path;
    bool m_placeholder = false;
    mutable std::unique_ptr<TextureHandle> m_handle;
};

} // namespace engine
