/*
 * Draws a percentage of a retained sprite by passing a shrunken region of it to
 * Sprite::drawRegion, with this node's own transform, colour and opacity. Without a sprite it is
 * still created, but draws nothing.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <new>

#include "engine/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return finishCreate(new (std::nothrow) ProgressTimer(),
                        [&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite)
        m_sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    assignRetained(m_sprite, sprite);
    // Copied once: draw reads the sprite's size afresh, but this node's own box does not follow
    // later changes.
    if (sprite)
        setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toDesign) {
    if (!m_sprite)
        return;
    const Size full = m_sprite->getContentSize();
    const float p = m_percentage / 100.f;
    const float rateX = std::clamp(m_changeRate.x, 0.f, 1.f);
    const float rateY = std::clamp(m_changeRate.y, 0.f, 1.f);
    // Each axis shrinks by its change rate; the shown part keeps its midpoint fixed.
    const Size shown(full.width * (1.f - rateX * (1.f - p)), full.height * (1.f - rateY * (1.f - p)));
    // At 25% of a 200 wide sprite with rate 1, 50 are shown: from 0 with midpoint 0, from 75 with
    // 0.5, from 150 with 1.
    const Vec2 origin(m_midpoint.x * (full.width - shown.width), m_midpoint.y * (full.height - shown.height));
    const Color3B c = getDisplayedColor();
    m_sprite->drawRegion(renderer, toDesign, Rect(origin, shown), Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

} // namespace engine
