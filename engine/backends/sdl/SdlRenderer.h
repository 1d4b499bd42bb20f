#pragma once
// The Renderer on an SDL_Renderer: a window's or a software renderer on an offscreen surface.

#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;
class SdlRenderer;

/// An SDL texture made by one SdlRenderer; it outlives the renderer safely (then it holds nothing).
class SdlTextureHandle : public TextureHandle {
public:
    /// Wraps texture, made by owner.
    SdlTextureHandle(SdlRenderer* owner, SDL_Texture* texture) : m_owner(owner), m_texture(texture) {}
    ~SdlTextureHandle() override;

    SdlRenderer* m_owner;
    SDL_Texture* m_texture;
};

/// Draws design space (720 x 1280 by default, y up) onto the renderer's target, scaled show-all and centred,
/// with black bars. Quads are two textured triangles, so every affine transform is exact; unrotated ones are
/// copied as rectangles.
class SdlRenderer : public Renderer {
public:
    /// Draws through renderer (not owned; it must outlive this object). smooth picks linear texture filtering.
    explicit SdlRenderer(SDL_Renderer* renderer, bool smooth = false);
    ~SdlRenderer() override;

    /// Clears to black and resets the clip to the design area.
    void beginFrame() override;
    /// The texture's lazily made SDL texture on two triangles (or copied, when unrotated).
    void drawTexture(const Texture& tex, const Rect& source, const Size& quad, const AffineTransform& toDesign,
                     const Color4B& modulate, bool flipX, bool flipY) override;
    /// Two untextured triangles (or a rectangle, when unrotated), alpha blended.
    void fillRect(const Size& quad, const AffineTransform& toDesign, const Color4B& color) override;
    /// Narrows the clip rectangle (in target pixels) to designRect.
    void pushClip(const Rect& designRect) override;
    /// Restores the previous clip rectangle.
    void popClip() override;
    /// Presents the frame.
    void endFrame() override;

    /// Reads the whole target back as RGBA pixels; false on failure.
    bool readPixels(Image& image);
    /// The SDL renderer drawn with.
    SDL_Renderer* getSdlRenderer() const { return m_renderer; }
    /// The SDL texture for tex, made on first use.
    SDL_Texture* sdlTexture(const Texture& tex);
    /// Sets the design size mapped onto the target (720 x 1280 unless changed).
    void setDesignSize(const Size& size) { m_design = size; }
    /// Forgets a handle that is being destroyed.
    void forget(SdlTextureHandle* handle) { m_handles.erase(handle); }

private:
    struct Mapping {
        float scale = 1.f, offsetX = 0.f, offsetY = 0.f;
    };
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    void updateMapping();
    void applyClip();

    SDL_Renderer* m_renderer;
    bool m_smooth;
    Size m_design{720.f, 1280.f};
    Mapping m_map;
    std::vector<PixelRect> m_clips;
    std::unordered_set<SdlTextureHandle*> m_handles;
};

} // namespace engine
