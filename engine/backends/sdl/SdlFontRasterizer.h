#pragma once
// Text measurement and rendering with SDL_ttf.

#include <map>
#include <string>
#include <tuple>

#include "engine/FontRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// SDL_ttf fonts opened once per file, size and outline width; initialises SDL_ttf while it lives.
class SdlFontRasterizer : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;

    /// True when the font opens.
    bool hasFont(const std::string& fontPath, int size) override;
    /// TTF_FontHeight of the font.
    int lineHeight(const std::string& fontPath, int size) override;
    /// TTF_SizeUTF8 of the line with the outline font.
    int measureLine(const std::string& fontPath, int size, const std::string& text, int outline) override;
    /// TTF_RenderUTF8_Blended, the outline pass underneath the text pass.
    bool renderLine(const std::string& fontPath, int size, const std::string& text, const Color4B& color,
                    int outlineWidth, const Color4B& outlineColor, Image& image) override;

private:
    TTF_Font* font(const std::string& fontPath, int size, int outline);

    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
    bool m_initialised = false;
};

} // namespace engine
