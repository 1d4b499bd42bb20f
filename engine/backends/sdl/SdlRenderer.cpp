#include "SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

SdlTextureHandle::~SdlTextureHandle() {
    // A null owner means the renderer went first and has already destroyed the SDL texture.
    if (m_owner) {
        m_owner->forget(this);
        SDL_DestroyTexture(m_texture);
    }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool smooth) : m_renderer(renderer), m_smooth(smooth) {
    updateMapping();
}

SdlRenderer::~SdlRenderer() {
    // Textures may live on in the cache; their handles must not touch this renderer again.
    for (SdlTextureHandle* handle : m_handles) {
        // Needs the SDL renderer to be alive still, so this object has to be destroyed before it.
        SDL_DestroyTexture(handle->m_texture);
        handle->m_owner = nullptr;
        handle->m_texture = nullptr;
    }
}

void SdlRenderer::updateMapping() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    const float scale = std::min(static_cast<float>(w) / m_design.width, static_cast<float>(h) / m_design.height);
    m_map.scale = scale;
    m_map.offsetX = (static_cast<float>(w) - m_design.width * scale) * 0.5f;
    m_map.offsetY = (static_cast<float>(h) - m_design.height * scale) * 0.5f;
}

void SdlRenderer::applyClip() {
    // Needs at least one entry in m_clips, which beginFrame provides.
    const PixelRect& c = m_clips.back();
    SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::beginFrame() {
    // Picks up a resize since the last frame, and must precede pushClip, which converts with this
    // mapping.
    updateMapping();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // Nothing is drawn over the bars: the base clip is the design area.
    m_clips.clear();
    pushClip(Rect(0.f, 0.f, m_design.width, m_design.height));
}

SDL_Texture* SdlRenderer::sdlTexture(const Texture& tex) {
    auto* handle = static_cast<SdlTextureHandle*>(tex.getHandle());
    if (handle && handle->m_owner == this)
        return handle->m_texture;
    if (tex.getPixelsWide() <= 0 || tex.getPixelsHigh() <= 0)
        return nullptr;
    // A texture first drawn by another renderer may have let its pixels go: read them again for this one.
    std::vector<uint8_t> readAgain;
    const uint8_t* pixels = tex.getData().data();
    if (!tex.hasPixels()) {
        if (!tex.copyPixels(readAgain))
            return nullptr;
        pixels = readAgain.data();
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             tex.getPixelsWide(), tex.getPixelsHigh());
    if (!texture) {
        log(LogLevel::Error, std::string("renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, tex.getPixelsWide() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto owned = std::make_unique<SdlTextureHandle>(this, texture);
    m_handles.insert(owned.get());
    tex.setHandle(std::move(owned));
    return texture;
}

namespace {
// With scale 1.8, offsets 240 and 0 and a design height of 600, the design point (100, 500) lands
// on pixel (420, 180).
SDL_FPoint toPixels(const AffineTransform& t, float x, float y, float scale, float ox, float oy, float designH) {
    const Vec2 d = t.apply(Vec2(x, y));
    return SDL_FPoint{ox + d.x * scale, oy + (designH - d.y) * scale};
}

// Two triangles sharing the edge between vertices 1 and 2; callers list the corners as top left,
// top right, bottom left, bottom right.
const int QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
} // namespace

namespace {
bool isAxisAligned(const AffineTransform& t) {
    return t.b == 0.f && t.c == 0.f && t.a != 0.f && t.d != 0.f;
}

bool isWhole(float v) {
    return v == std::floor(v);
}

// The rectangle between two corners with its edges rounded to whole pixels, so neighbouring quads and the
// clip rectangle meet without gaps or overlaps.
SDL_FRect snapped(const SDL_FPoint& a, const SDL_FPoint& b) {
    // Edges are rounded rather than the size: 99.4 to 199.6 becomes 99 to 200, and a neighbour
    // starting at 199.6 also starts at 200. Taking min and max keeps the size positive for
    // mirrored transforms.
    const float x0 = std::round(std::min(a.x, b.x));
    const float y0 = std::round(std::min(a.y, b.y));
    const float x1 = std::round(std::max(a.x, b.x));
    const float y1 = std::round(std::max(a.y, b.y));
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}
} // namespace

void SdlRenderer::drawTexture(const Texture& tex, const Rect& source, const Size& quad, const AffineTransform& toDesign,
                              const Color4B& modulate, bool flipX, bool flipY) {
    if (quad.width <= 0.f || quad.height <= 0.f || source.size.width <= 0.f || source.size.height <= 0.f)
        return;
    SDL_Texture* texture = sdlTexture(tex);
    if (!texture)
        return;
    const float s = m_map.scale;
    const float ox = m_map.offsetX;
    const float oy = m_map.offsetY;
    const float dh = m_design.height;

    // Quads whose edges run along the pixel axes (no turn, or a quarter turn) with whole-pixel sources are
    // copied: SDL's software filler samples half a texel off, and turns such geometry into a plain copy that
    // loses quarter turns, while a copy is exact wherever it applies.
    const bool wholeSource = isWhole(source.origin.x) && isWhole(source.origin.y) && isWhole(source.size.width) &&
                             isWhole(source.size.height);
    // The transform's linear part in target pixels (y down): where the local x and y axes go.
    const float m00 = s * toDesign.a;
    const float m10 = -s * toDesign.b;
    const float m01 = s * toDesign.c;
    const float m11 = -s * toDesign.d;
    const float straight = std::fabs(m01) + std::fabs(m10);
    const float turned = std::fabs(m00) + std::fabs(m11);
    if (wholeSource && (straight <= 1e-5f * turned || turned <= 1e-5f * straight)) {
        const SDL_Rect src{static_cast<int>(source.origin.x), static_cast<int>(source.origin.y),
                           static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
        SDL_FRect dst;
        double angle = 0.0;
        int flip = SDL_FLIP_NONE;
        if (straight <= 1e-5f * turned) {
            dst = snapped(toPixels(toDesign, 0.f, quad.height, s, ox, oy, dh),
                          toPixels(toDesign, quad.width, 0.f, s, ox, oy, dh));
            if (flipX != (m00 < 0.f))
                flip |= SDL_FLIP_HORIZONTAL;
            if (flipY != (m11 > 0.f))
                flip |= SDL_FLIP_VERTICAL;
        } else {
            // A quarter turn clockwise: the image's right goes down the screen and its top to the right.
            const float w = std::fabs(m10) * quad.width;
            const float h = std::fabs(m01) * quad.height;
            const SDL_FPoint c = toPixels(toDesign, quad.width * 0.5f, quad.height * 0.5f, s, ox, oy, dh);
            dst = snapped(SDL_FPoint{c.x - w * 0.5f, c.y - h * 0.5f}, SDL_FPoint{c.x + w * 0.5f, c.y + h * 0.5f});
            angle = 90.0;
            if (flipX != (m10 < 0.f))
                flip |= SDL_FLIP_HORIZONTAL;
            if (flipY != (m01 < 0.f))
                flip |= SDL_FLIP_VERTICAL;
        }
        SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
        SDL_SetTextureAlphaMod(texture, modulate.a);
        if (angle == 0.0 && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(m_renderer, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    const float tw = static_cast<float>(tex.getPixelsWide());
    const float th = static_cast<float>(tex.getPixelsHigh());
    float u0 = source.getMinX() / tw;
    float u1 = source.getMaxX() / tw;
    // Local y grows upwards; source rows grow downwards from the image's top.
    float vTop = source.getMinY() / th;
    float vBottom = source.getMaxY() / th;
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(vTop, vBottom);
    const SDL_Color colour{modulate.r, modulate.g, modulate.b, modulate.a};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Vertex vertices[4] = {
        {toPixels(toDesign, 0.f, quad.height, s, ox, oy, dh), colour, SDL_FPoint{u0, vTop}},
        {toPixels(toDesign, quad.width, quad.height, s, ox, oy, dh), colour, SDL_FPoint{u1, vTop}},
        {toPixels(toDesign, 0.f, 0.f, s, ox, oy, dh), colour, SDL_FPoint{u0, vBottom}},
        {toPixels(toDesign, quad.width, 0.f, s, ox, oy, dh), colour, SDL_FPoint{u1, vBottom}},
    };
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, QUAD_INDICES, 6);
}

void SdlRenderer::fillRect(const Size& quad, const AffineTransform& toDesign, const Color4B& color) {
    if (quad.width <= 0.f || quad.height <= 0.f || color.a == 0)
        return;
    const float s = m_map.scale;
    const float ox = m_map.offsetX;
    const float oy = m_map.offsetY;
    const float dh = m_design.height;
    if (isAxisAligned(toDesign)) {
        const SDL_FPoint a = toPixels(toDesign, 0.f, quad.height, s, ox, oy, dh);
        const SDL_FPoint b = toPixels(toDesign, quad.width, 0.f, s, ox, oy, dh);
        const SDL_FRect r = snapped(a, b);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    const SDL_Color colour{color.r, color.g, color.b, color.a};
    const SDL_Vertex vertices[4] = {
        {toPixels(toDesign, 0.f, quad.height, s, ox, oy, dh), colour, SDL_FPoint{0.f, 0.f}},
        {toPixels(toDesign, quad.width, quad.height, s, ox, oy, dh), colour, SDL_FPoint{0.f, 0.f}},
        {toPixels(toDesign, 0.f, 0.f, s, ox, oy, dh), colour, SDL_FPoint{0.f, 0.f}},
        {toPixels(toDesign, quad.width, 0.f, s, ox, oy, dh), colour, SDL_FPoint{0.f, 0.f}},
    };
    SDL_RenderGeometry(m_renderer, nullptr, vertices, 4, QUAD_INDICES, 6);
}

void SdlRenderer::pushClip(const Rect& designRect) {
    const float s = m_map.scale;
    const int x0 = static_cast<int>(std::lround(m_map.offsetX + designRect.getMinX() * s));
    const int x1 = static_cast<int>(std::lround(m_map.offsetX + designRect.getMaxX() * s));
    // The design rectangle's upper edge becomes the smaller pixel y, so getMaxY gives the top.
    // Edges are rounded individually: at scale 1.8 and offset 240, x from 10 to 20 becomes 258 to
    // 276.
    const int y0 = static_cast<int>(std::lround(m_map.offsetY + (m_design.height - designRect.getMaxY()) * s));
    const int y1 = static_cast<int>(std::lround(m_map.offsetY + (m_design.height - designRect.getMinY()) * s));
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    if (!m_clips.empty()) {
        const PixelRect& outer = m_clips.back();
        // A nested clip can only shrink the current one: 80 to 150 inside 0 to 100 leaves 80 to
        // 100. Areas that do not meet give a size of 0, not a negative one.
        const int left = std::max(r.x, outer.x);
        const int top = std::max(r.y, outer.y);
        const int right = std::min(r.x + r.w, outer.x + outer.w);
        const int bottom = std::min(r.y + r.h, outer.y + outer.h);
        r = PixelRect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    }
    m_clips.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    if (m_clips.size() > 1)
        m_clips.pop_back();
    applyClip();
}

void SdlRenderer::endFrame() {
    SDL_RenderPresent(m_renderer);
}

bool SdlRenderer::readPixels(Image& image) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    if (!m_clips.empty())
        applyClip();
    if (rc != 0) {
        log(LogLevel::Error, std::string("renderer: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    return image.initWithRawData(w, h, std::move(pixels));
}

} // namespace engine
