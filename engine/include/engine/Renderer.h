#pragma once
// What nodes draw through. Backends implement it (an SDL renderer on a window or an offscreen surface).

#include "engine/Geometry.h"

namespace engine {

class Texture;

/// Draws textured and filled quads given in a node's local space, mapped to design space by a transform.
/// The renderer maps design space (720 x 1280, y up) to its target with show-all letterboxing.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame: clears the target to black.
    virtual void beginFrame() = 0;
    /// Draws the part `source` of tex (image pixels, origin at the image's top-left, inside the image)
    /// onto the local quad (0,0)-(quad.width, quad.height), mapped by toDesign; colours are multiplied
    /// by modulate (alpha included); flips mirror the image within the quad.
    virtual void drawTexture(const Texture& tex, const Rect& source, const Size& quad, const AffineTransform& toDesign,
                             const Color4B& modulate, bool flipX, bool flipY) = 0;
    /// Fills the local quad (0,0)-(quad.width, quad.height), mapped by toDesign, with color (alpha blended).
    virtual void fillRect(const Size& quad, const AffineTransform& toDesign, const Color4B& color) = 0;
    /// Restricts drawing to a design-space rectangle (intersected with the current clip) until popClip.
    virtual void pushClip(const Rect& designRect) = 0;
    /// Restores the clip that was in force before the matching pushClip.
    virtual void popClip() = 0;
    /// Ends the frame (presents it on a window).
    virtual void endFrame() = 0;
};

} // namespace engine
