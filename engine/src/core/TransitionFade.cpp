/*
 * Fades through black: the outgoing scene is drawn for the first half and the incoming one after
 * it, under a black overlay that is opaque at the midpoint.
 */
#include "engine/TransitionFade.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return finishCreate(new (std::nothrow) TransitionFade(),
                        [&](TransitionFade* t) { return t->initWithDuration(duration, scene); });
}

// With a duration of 1, elapsed times 0.25 and 0.75 both give k = 0.5 and opacity 128. A zero
// duration gives no overlay.
uint8_t TransitionFade::getOverlayOpacity() const {
    const double half = m_duration * 0.5;
    if (half <= 0.0)
        return 0;
    const double k = m_elapsed < half ? m_elapsed / half : 1.0 - (m_elapsed - half) / half;
    return static_cast<uint8_t>(std::clamp(k, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToDesign) {
    Scene* shown = m_elapsed < m_duration * 0.5 ? m_outScene : m_inScene;
    if (shown)
        shown->visit(renderer, parentToDesign);
    renderer.fillRect(Director::getInstance()->getWinSize(), parentToDesign, Color4B(0, 0, 0, getOverlayOpacity()));
}

} // namespace engine
