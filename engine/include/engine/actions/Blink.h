#pragma once
// Flickering a node.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Toggles the target's visibility `times` times over the duration, then restores the visibility it found.
class Blink : public ActionInterval {
public:
    /// times blinks over duration seconds.
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Blink() = default;

protected:

    int m_times = 1;
    bool m_originalVisible = true;
};

} // namespace engine
