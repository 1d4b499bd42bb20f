/*
 * Measures and draws single lines of text with SDL_ttf and hands the result over as an RGBA Image.
 * The other methods get their fonts from font(), which opens each combination of path, size and
 * outline once and keeps it until the destructor. An outlined line is drawn twice, the plain text
 * being blended over a wider outline rendering.
 */
#include "SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {
SDL_Color toSdl(const Color4B& c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// The caller keeps ownership of surface; only the converted copy is freed here.
bool surfaceToImage(SDL_Surface* surface, Image& image) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return false;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Rows are copied one by one because SDL may pad them: 5 pixels need 20 bytes, but the pitch
    // can be larger.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&pixels[rowBytes * static_cast<size_t>(y)],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    const bool ok = image.initWithRawData(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return ok;
}
} // namespace

SdlFontRasterizer::SdlFontRasterizer() {
    m_initialised = TTF_Init() == 0;
    if (!m_initialised)
        log(LogLevel::Error, std::string("fonts: TTF_Init failed: ") + TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts must be closed before TTF_Quit. Failed opens are stored as null and skipped.
    for (auto& entry : m_fonts) {
        if (entry.second)
            TTF_CloseFont(entry.second);
    }
    if (m_initialised)
        TTF_Quit();
}

// The cache owns the returned font, so callers must not close it. Null means a failed start, a
// size of 0 or less, or a font that did not open.
TTF_Font* SdlFontRasterizer::font(const std::string& fontPath, int size, int outline) {
    if (!m_initialised || size <= 0)
        return nullptr;
    // The outline is part of the key because TTF_SetFontOutline changes the font itself; sharing
    // one would alter plain text too.
    const auto key = std::make_tuple(fontPath, size, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    TTF_Font* opened = TTF_OpenFont(fontPath.c_str(), size);
    if (opened && outline > 0)
        TTF_SetFontOutline(opened, outline);
    // A font that fails to open is remembered too, so the failure is logged once.
    if (!opened)
        log(LogLevel::Warning, "fonts: cannot open " + fontPath + ": " + TTF_GetError());
    m_fonts.emplace(key, opened);
    return opened;
}

bool SdlFontRasterizer::hasFont(const std::string& fontPath, int size) {
    return font(fontPath, size, 0) != nullptr;
}

int SdlFontRasterizer::lineHeight(const std::string& fontPath, int size) {
    TTF_Font* f = font(fontPath, size, 0);
    return f ? TTF_FontHeight(f) : 0;
}

int SdlFontRasterizer::measureLine(const std::string& fontPath, int size, const std::string& text, int outline) {
    // Measuring with the outlined font makes the width include the border.
    TTF_Font* f = font(fontPath, size, outline);
    if (!f || text.empty())
        return 0;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

bool SdlFontRasterizer::renderLine(const std::string& fontPath, int size, const std::string& text, const Color4B& color,
                                   int outlineWidth, const Color4B& outlineColor, Image& image) {
    TTF_Font* f = font(fontPath, size, 0);
    if (!f || text.empty())
        return false;
    SDL_Surface* fill = TTF_RenderUTF8_Blended(f, text.c_str(), toSdl(color));
    if (!fill)
        return false;
    if (outlineWidth <= 0) {
        const bool ok = surfaceToImage(fill, image);
        SDL_FreeSurface(fill);
        return ok;
    }
    TTF_Font* outlined = font(fontPath, size, outlineWidth);
    SDL_Surface* outline = outlined ? TTF_RenderUTF8_Blended(outlined, text.c_str(), toSdl(outlineColor)) : nullptr;
    // If the outline cannot be made, the plain text is delivered instead of nothing.
    if (!outline) {
        const bool ok = surfaceToImage(fill, image);
        SDL_FreeSurface(fill);
        return ok;
    }
    // The outline rendering extends outlineWidth pixels beyond the text on each side, so with a
    // width of 2 the fill goes to (2, 2).
    SDL_Rect at{outlineWidth, outlineWidth, fill->w, fill->h};
    // Blending lets the outline show through the fill's transparent pixels; a plain copy would
    // erase it.
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, outline, &at);
    const bool ok = surfaceToImage(outline, image);
    SDL_FreeSurface(outline);
    SDL_FreeSurface(fill);
    return ok;
}

} // namespace engine
