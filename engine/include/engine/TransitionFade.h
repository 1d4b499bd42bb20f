#pragma once
// The fade through black between scenes.

#include "engine/TransitionScene.h"

namespace engine {

/// Fades through black: for the first half the outgoing scene is drawn under black fading in, for the second half
/// the incoming scene under black fading out. The incoming scene enters when the transition is installed and runs
/// hidden meanwhile; the outgoing scene keeps running until the end.
class TransitionFade : public TransitionScene {
public:
    /// A fade of duration seconds into scene.
    static TransitionFade* create(float duration, Scene* scene);
    /// Draws the half that is showing and the black over it.
    void visit(Renderer& renderer, const AffineTransform& parentToDesign) override;
    /// The opacity of the black at the current time (0..255).
    uint8_t getOverlayOpacity() const;

public:
    /// Allocates only; create() also runs init and autoreleases.
    TransitionFade() = default;
};

} // namespace engine
