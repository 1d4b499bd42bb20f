/*
 * Runs jobs on worker threads and hands their results to the main thread. A job's ticket counts as
 * outstanding until its done function has been posted to MainThreadQueue, or set aside while
 * results are being held. One mutex guards the tickets and the held results; jobs run, and results
 * are posted or dropped, with it released.
 */
#include "engine/BackgroundWork.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/MainThreadQueue.h"

namespace engine {

namespace {

// The variable is read once, on first use; text that is not a number and negative values give 0.
// Atomic because workers read it while setTestDelay may write it.
std::atomic<long long>& delayMilliseconds() {
    static std::atomic<long long> delay = [] {
        const char* text = std::getenv("MORVANLIT_JOB_DELAY_MS");
        const long long value = text ? std::atoll(text) : 0;
        return value > 0 ? value : 0;
    }();
    return delay;
}

} // namespace

BackgroundWork& BackgroundWork::instance() {
    static BackgroundWork* work = new BackgroundWork(); // never destroyed: jobs may still finish during exit
    return *work;
}

BackgroundWork::BackgroundWork() = default;

bool BackgroundWork::run(const std::string& name, std::function<void()> work, std::function<void()> done) {
    m_threads.reapFinished();
    // The ticket exists before the thread does; otherwise a quick job could reach finish() first
    // and be ignored there, losing its result.
    const Ticket ticket = begin(name);
    const bool started = m_threads.start([this, ticket, work = std::move(work), done = std::move(done)]() mutable {
        applyTestDelay();
        if (work)
            work();
        finish(ticket, std::move(done));
    });
    // Without a thread finish() will not run, so the ticket is removed here; waitIdle would
    // otherwise wait for it until its timeout.
    if (!started) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outstanding.erase(ticket);
        m_idle.notify_all();
    }
    return started;
}

BackgroundWork::Ticket BackgroundWork::begin(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Ticket ticket = m_nextTicket++;
    m_outstanding.emplace(ticket, name);
    return ticket;
}

void BackgroundWork::finish(Ticket ticket, std::function<void()> done) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_outstanding.count(ticket))
        return;
    if (m_holding) {
        // Keyed by ticket, so jobs 1, 2 and 3 that end in the order 3, 1, 2 are still delivered as
        // 1, 2, 3.
        if (done)
            m_held.emplace(ticket, std::move(done));
    } else {
        // Queued before the job stops counting, so whoever waited for it finds its result already queued.
        lock.unlock();
        if (done)
            MainThreadQueue::instance().post(std::move(done));
        lock.lock();
    }
    m_outstanding.erase(ticket);
    m_idle.notify_all();
}

void BackgroundWork::setHoldResults(bool hold) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = hold;
    }
    // deliverFinished takes the mutex itself, hence the closed scope above.
    if (!hold)
        deliverFinished();
}

bool BackgroundWork::isHoldingResults() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_holding;
}

void BackgroundWork::deliverFinished() {
    std::map<Ticket, std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ready.swap(m_held);
    }
    for (auto& entry : ready)
        MainThreadQueue::instance().post(std::move(entry.second));
}

void BackgroundWork::dropHeld() {
    std::map<Ticket, std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_held);
    }
    // destroyed here, outside the lock: a result may let go of objects whose destructors begin new jobs
}

// Returns false on timeout. Idle means that results are queued or held, not that their done
// functions have run.
bool BackgroundWork::waitIdle(std::chrono::milliseconds timeout) {
    bool idle;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        idle = m_idle.wait_for(lock, timeout, [this] { return m_outstanding.empty(); });
    }
    m_threads.reapFinished();
    return idle;
}

size_t BackgroundWork::outstanding() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outstanding.size();
}

std::vector<std::string> BackgroundWork::outstandingNames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& entry : m_outstanding)
        names.push_back(entry.second);
    return names;
}

void BackgroundWork::setTestDelay(std::chrono::milliseconds delay) {
    delayMilliseconds() = delay.count() > 0 ? delay.count() : 0;
}

void BackgroundWork::applyTestDelay() {
    const long long delay = delayMilliseconds();
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}

} // namespace engine
