#pragma once
// Actions side by side.

#include <initializer_list>
#include <vector>

#include "engine/Vector.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    /// The given actions in parallel (null entries are skipped).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    /// The given actions in parallel (null entries are skipped).
    template <class... Actions> static Spawn* create(Actions... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    /// The actions of a vector in parallel.
    static Spawn* createWithVector(const Vector<FiniteTimeAction*>& actions);
    /// Second construction step (create() calls it).
    bool init(const std::vector<FiniteTimeAction*>& actions);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Stops the running parts.
    void stop() override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    Spawn* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Spawn() = default;

protected:
    Vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

} // namespace engine
