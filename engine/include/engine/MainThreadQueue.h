#pragma once
// Work posted from any thread to run on the main thread during a later frame.

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

/// A thread-safe FIFO of functions that the director runs on the main thread once per frame.
class MainThreadQueue {
public:
    /// The process-wide queue.
    static MainThreadQueue& instance();

    /// Queues fn (any thread). Ignored once the queue is closed.
    void post(std::function<void()> fn);
    /// Runs, in order, every function queued before this call (main thread). Functions they post run next time.
    void runPending();
    /// Drops what is queued and refuses later posts (the director has ended).
    void close();
    /// Accepts posts again (a new director run, in tests).
    void reopen();
    /// True once closed.
    bool isClosed() const;
    /// Number of functions waiting.
    size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    bool m_closed = false;
};

} // namespace engine
