#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace engine {

/// The threads a service starts for its jobs, each joined once its function has returned. Who starts them keeps
/// count of its own jobs; this only makes sure no finished thread is left unjoined.
class WorkerThreads {
public:
    /// Runs fn on a thread of its own; false (and fn never runs) when no thread can be started.
    bool start(std::function<void()> fn);
    /// Joins the threads whose function has returned; those still running are left be.
    void reapFinished();

private:
    /// A started thread and whether its function has returned.
    struct Worker {
        std::thread thread;
        bool finished = false;
    };

    std::mutex m_mutex;
    std::list<Worker> m_workers;
};

} // namespace engine
