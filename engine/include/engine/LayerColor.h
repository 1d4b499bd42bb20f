#pragma once
// A layer filled with one colour.

#include "engine/Layer.h"

namespace engine {

/// A layer that fills its content box with a colour; the colour's alpha is its opacity. It never cascades
/// opacity or colour to its children and never takes touches.
class LayerColor : public Layer {
public:
    /// A colour layer the size of the design area.
    static LayerColor* create(const Color4B& color);
    /// A colour layer of the given size.
    static LayerColor* create(const Color4B& color, float width, float height);
    /// Second construction step for subclasses (design-area size).
    virtual bool initWithColor(const Color4B& color);
    /// Second construction step for subclasses.
    virtual bool initWithColor(const Color4B& color, float width, float height);
    /// Second construction step: transparent, the design-area size.
    bool init() override;
    /// Fills the content box through Renderer::fillRect.
    void draw(Renderer& renderer, const AffineTransform& toDesign) override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    LayerColor() = default;
};

} // namespace engine
