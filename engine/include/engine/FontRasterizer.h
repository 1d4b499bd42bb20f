#pragma once
// Measures and renders lines of text with a TTF font. A backend installs the implementation at start.

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Image;

/// Text measurement and rendering for labels, one line of UTF-8 at a time; fonts are cached by file and size.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    /// True when the font file (a full path) can be opened at size.
    virtual bool hasFont(const std::string& fontPath, int size) = 0;
    /// Distance between the baselines of two lines, in pixels.
    virtual int lineHeight(const std::string& fontPath, int size) = 0;
    /// Width of one line in pixels, outline included.
    virtual int measureLine(const std::string& fontPath, int size, const std::string& text, int outline) = 0;
    /// Renders one line into image (lineHeight + 2 * outline pixels high) in color, with an outline of
    /// outlineWidth pixels in outlineColor when outlineWidth > 0; false for an empty line or a bad font.
    virtual bool renderLine(const std::string& fontPath, int size, const std::string& text, const Color4B& color,
                            int outlineWidth, const Color4B& outlineColor, Image& image) = 0;

    /// Installs the rasterizer every Label uses (null removes it).
    static void install(std::shared_ptr<FontRasterizer> rasterizer);
    /// The installed rasterizer, or null.
    static std::shared_ptr<FontRasterizer> current();
};

} // namespace engine
