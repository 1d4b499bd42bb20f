#pragma once
// Accelerating start.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action with its time bent to t^rate: slow at first, faster towards the end.
class EaseIn : public ActionInterval {
public:
    /// action eased in with rate.
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    ~EaseIn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseIn* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    EaseIn() = default;

protected:

    ActionInterval* m_inner = nullptr;
    float m_rate = 1.f;
};

} // namespace engine
