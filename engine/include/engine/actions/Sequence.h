#pragma once
// Actions one after another.

#include <initializer_list>
#include <vector>

#include "engine/Vector.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs its actions one after another; time left over when one ends carries into the next in the same step.
/// Each part takes its starting values when it starts.
class Sequence : public ActionInterval {
public:
    /// A sequence of the given actions (null entries are skipped).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    /// A sequence of the given actions (null entries are skipped).
    template <class... Actions> static Sequence* create(Actions... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    /// A sequence of the actions of a vector.
    static Sequence* createWithVector(const Vector<FiniteTimeAction*>& actions);
    /// Second construction step (create() calls it).
    bool init(const std::vector<FiniteTimeAction*>& actions);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Stops the running parts.
    void stop() override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    Sequence* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Sequence() = default;

protected:
    Vector<FiniteTimeAction*> m_actions;
    std::vector<double> m_ends; // cumulative end time of each part
    size_t m_next = 0;          // the part running now (or next to start)
    bool m_nextStarted = false;
};

} // namespace engine
