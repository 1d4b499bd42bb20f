#pragma once
// Work the game hands to other threads, known to the engine so that the virtual clock can wait for it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/WorkerThreads.h"

namespace engine {

/// The process-wide record of background jobs: each one is begun on the main thread, runs elsewhere, and
/// finishes with a result, a function for the main thread. By default a result goes to the main-thread queue
/// the moment its job finishes (real time). With results held (the headless runner), they wait here until the
/// main thread collects them with deliverFinished(), which queues them in the order their jobs were begun; the
/// runner waits for every outstanding job before each frame and collects at the frame's start, so a job begun
/// in one frame has its result run in the next frame, however long the machine took.
class BackgroundWork {
public:
    /// Identifies one job from begin() to finish().
    using Ticket = uint64_t;

    /// The process-wide record.
    static BackgroundWork& instance();

    /// Runs work on a thread of its own, then done (may be empty) on the main thread; name says what it is in
    /// messages. Main thread. False when no thread could be started (nothing runs then).
    bool run(const std::string& name, std::function<void()> work, std::function<void()> done);
    /// Records a job that runs on a thread the caller manages (main thread); finish it exactly once.
    Ticket begin(const std::string& name);
    /// Ends a job with its result for the main thread (may be empty). Any thread.
    void finish(Ticket ticket, std::function<void()> done);

    /// Holds results until deliverFinished() (true) or queues each as its job finishes (false, the default).
    /// Turning holding off queues what is held.
    void setHoldResults(bool hold);
    /// Whether results are held.
    bool isHoldingResults() const;
    /// Queues the held results on the main-thread queue, in the order their jobs were begun (main thread).
    void deliverFinished();
    /// Forgets held results without running them (the session they belong to is over).
    void dropHeld();

    /// Waits in real time until no job is outstanding; false if timeout passed first.
    bool waitIdle(std::chrono::milliseconds timeout);
    /// Number of jobs begun and not finished.
    size_t outstanding() const;
    /// The names of the outstanding jobs, oldest first, for messages.
    std::vector<std::string> outstandingNames() const;

    /// Test hook: every job sleeps this long before its work (0, the default, for none). The environment
    /// variable MORVANLIT_JOB_DELAY_MS sets it at start, so a whole program can be slowed from outside.
    static void setTestDelay(std::chrono::milliseconds delay);
    /// Sleeps for the test delay; job code calls it on its own thread before its work (run() does it itself).
    static void applyTestDelay();

private:
    BackgroundWork();

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    Ticket m_nextTicket = 1;
    std::map<Ticket, std::string> m_outstanding;
    std::map<Ticket, std::function<void()>> m_held;
    bool m_holding = false;
    WorkerThreads m_threads;
};

} // namespace engine
