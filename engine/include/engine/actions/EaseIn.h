#pragma once
// Accelerating start.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action with its time bent to t^rate: slow at first, faster towards the end.
class EaseIn : public ActionInterval {
public:
    /// action eased in with rate.
    static EaseIn* create(ActionInterval* action, float rate);
    /// Second construction step (create() calls it).
    bool init(ActionInterval* action, float rate);
    /// Releases what it holds.
    ~EaseIn() override;

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Stops the running parts.
    void stop() override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    EaseIn* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    EaseIn() = default;

protected:
    ActionInterval* m_inner = nullptr;
    float m_rate = 1.f;
};

} // namespace engine
