/*
 * Starts one thread per function and joins the ended ones when reapFinished is called.
 */
#include "engine/WorkerThreads.h"

#include <system_error>

namespace engine {

bool WorkerThreads::start(std::function<void()> fn) {
    // Held until the thread object is stored, so a quick thread cannot be marked finished, and
    // then joined, before that.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_workers.emplace_back();
    // The pointer stays valid because list elements do not move when others are added or removed.
    Worker* worker = &m_workers.back();
    try {
        worker->thread = std::thread([this, worker, fn = std::move(fn)]() {
            fn();
            std::lock_guard<std::mutex> threadLock(m_mutex);
            worker->finished = true;
        });
    } catch (const std::system_error&) {
        m_workers.pop_back();
        return false;
    }
    return true;
}

void WorkerThreads::reapFinished() {
    std::list<Worker> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            auto next = std::next(it);
            if (it->finished)
                done.splice(done.end(), m_workers, it);
            it = next;
        }
    }
    // Joined outside the lock: a thread about to finish takes it once more on its way out.
    for (Worker& worker : done)
        worker.thread.join();
}

} // namespace engine
