#pragma once
// Flickering a node.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Toggles the target's visibility `times` times over the duration, then restores the visibility it found.
class Blink : public ActionInterval {
public:
    /// times blinks over duration seconds.
    static Blink* create(float duration, int times);
    /// Second construction step (create() calls it).
    bool init(float duration, int times);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Restores the visibility it found.
    void stop() override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    Blink* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Blink() = default;

protected:
    int m_times = 1;
    bool m_originalVisible = true;
};

} // namespace engine
