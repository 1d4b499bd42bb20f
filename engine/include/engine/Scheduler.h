#pragma once
// Timers: per-frame and interval callbacks, bound to nodes or global.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

/// Calls timers once per frame, in the order they were scheduled. An interval timer accumulates the frame deltas
/// and fires each time the sum reaches its interval (within 1e-6 s), subtracting the interval, so it never drifts
/// and fires several times when one frame spans several intervals. Timers of a node run only while it is on stage.
/// A timer scheduled during a frame (in any of its steps) starts counting in the next frame, so its first call
/// comes one interval after the frame it was scheduled in.
class Scheduler {
public:
    /// How close to the interval counts as reached, in seconds.
    static constexpr double kTolerance = 1e-6;

    /// An empty Scheduler.
    Scheduler() = default;
    /// Not copyable.
    Scheduler(const Scheduler&) = delete;
    /// Not copyable.
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules callback for target (null: a global timer) every interval seconds (0: every frame) under key.
    /// An existing (target, key) gets the new callback and interval and starts counting again.
    void schedule(std::function<void(float)> callback, Node* target, float interval, const std::string& key);
    /// Removes the timer (safe from inside its own callback).
    void unschedule(const std::string& key, const Node* target);
    /// Removes every timer of target.
    void unscheduleAllForTarget(const Node* target);
    /// Removes every timer (director reset).
    void unscheduleAll();
    /// Whether (target, key) is scheduled.
    bool isScheduled(const std::string& key, const Node* target) const;
    /// Runs the timers for a frame of dt seconds.
    void update(float dt);
    /// Marks the start of a frame (the director, before anything of the frame runs).
    void beginFrame() { ++m_frame; }

private:
    struct Timer {
        std::function<void(float)> callback;
        Node* target;
        std::string key;
        double interval;
        double accumulated;
        bool alive;
        unsigned long scheduledInFrame;
    };
    long find(const std::string& key, const Node* target) const;
    void purgeDead();

    // Shared, so a timer whose callback is running outlives its removal or replacement.
    std::vector<std::shared_ptr<Timer>> m_timers;
    bool m_updating = false;
    unsigned long m_frame = 0;
};

} // namespace engine
