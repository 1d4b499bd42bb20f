#pragma once
// A bar that shows part of a sprite, growing from a midpoint as the percentage rises.

#include "engine/Node.h"

namespace engine {

class Sprite;

/// A bar-type progress display over a sprite's image. With midpoint (0, 0) and change rate (1, 0), at p %
/// the left p % of the sprite's width is drawn at full height. Anchor (0.5, 0.5); content size = the sprite's.
class ProgressTimer : public Node {
public:
    /// A bar over sprite (retained; null gives an empty bar), starting at 0 %.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    /// Sets the bar up over sprite.
    bool initWithSprite(Sprite* sprite);
    /// Sets the percentage shown, clamped to 0..100.
    void setPercentage(float percentage);
    /// The percentage shown.
    float getPercentage() const { return m_percentage; }
    /// Sets the point the bar grows from (normalised; (0, 0) grows from the left or bottom edge).
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
    /// The point the bar grows from.
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Sets how much each axis follows the percentage ((1, 0): only the width grows).
    void setBarChangeRate(const Vec2& rate) { m_changeRate = rate; }
    /// How much each axis follows the percentage.
    const Vec2& getBarChangeRate() const { return m_changeRate; }
    /// The sprite shown.
    Sprite* getSprite() const { return m_sprite; }

    /// Draws the shown part of the sprite's image with this node's colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& toDesign) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* m_sprite = nullptr;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.f, 0.f};
    Vec2 m_changeRate{1.f, 0.f};
};

} // namespace engine
