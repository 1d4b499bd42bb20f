/*
 * Collects functions from any thread and runs them in posting order when runPending is called.
 * While closed, it drops what is posted. Functions run outside the lock, so they may post again.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue* queue = new MainThreadQueue(); // never destroyed: workers may post during exit
    return *queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    m_queue.push_back(std::move(fn));
}

void MainThreadQueue::runPending() {
    // Taking the whole batch makes a function posted by another wait for the next call instead of
    // extending this one.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_queue);
    }
    for (auto& fn : batch) {
        // close() cannot reach functions already in the batch, so the flag is checked before each.
        if (isClosed())
            return; // a function may end the director
        fn();
    }
}

void MainThreadQueue::close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        dropped.swap(m_queue);
    }
    // dropped functions are destroyed here, outside the lock
}

void MainThreadQueue::reopen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = false;
}

bool MainThreadQueue::isClosed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

} // namespace engine
