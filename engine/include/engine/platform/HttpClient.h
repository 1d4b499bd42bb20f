#pragma once
// The one shared HTTP client: transfers on worker threads, replies on the main thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/WorkerThreads.h"

namespace engine {

class HttpRequest;
class HttpResponse;

/// Sends requests at once, each on its own worker thread, and delivers each reply through the main-thread queue,
/// in the order the requests were sent (a quicker reply waits for the earlier ones). Each transfer is a job of
/// BackgroundWork, so the headless clock waits for it. Only http and https URLs are fetched; bodies over
/// maxResponseBytes fail. A reply whose request's callback was emptied reaches no one; replies still waiting when
/// the main-thread queue closes are dropped.
class HttpClient {
public:
    /// Largest reply body accepted.
    static constexpr size_t maxResponseBytes = 8 * 1024 * 1024;

    /// The shared client.
    static HttpClient* getInstance();

    /// Starts the transfer of request now (main thread); the request is retained until its reply is handled.
    void send(HttpRequest* request);
    /// Sets the time allowed to connect for later requests (default 10 s).
    void setConnectTimeout(std::chrono::milliseconds timeout);
    /// Sets the time allowed for a whole transfer for later requests (default 30 s).
    void setTotalTimeout(std::chrono::milliseconds timeout);
    /// The time allowed to connect.
    std::chrono::milliseconds getConnectTimeout() const;
    /// The time allowed for a whole transfer.
    std::chrono::milliseconds getTotalTimeout() const;
    /// Waits until every transfer has ended and its reply has been handed on; false if timeout passed first.
    bool waitIdle(std::chrono::milliseconds timeout);
    /// Number of transfers whose replies have not been handed on yet (running, or waiting for an earlier one).
    size_t activeTransfers() const;
    /// Aborts running transfers and joins their threads; later sends work again (shutdown, tests).
    void shutdown();

    /// Hears the traffic on the main thread (the headless player traces it).
    struct TrafficObserver {
        /// Each request as it is sent.
        std::function<void(const HttpRequest&)> sent;
        /// Each reply as it is handed over, before its callback (also when the owner detached).
        std::function<void(const HttpResponse&)> replied;
    };
    /// Replaces the traffic observer (an empty one hears nothing).
    void setTrafficObserver(TrafficObserver observer) { m_observer = std::move(observer); }
    /// The traffic observer.
    const TrafficObserver& getTrafficObserver() const { return m_observer; }

private:
    /// A sent request whose reply has not been handed on, in send order; delivery is set once it has ended.
    struct InFlight {
        uint64_t ticket;
        std::shared_ptr<void> delivery;
    };

    HttpClient();
    void runTransfer(uint64_t ticket, HttpRequest* request, std::chrono::milliseconds connectTimeout,
                     std::chrono::milliseconds totalTimeout);
    size_t handOn(uint64_t ticket, std::shared_ptr<void> delivery);
    void endTransfer(uint64_t ticket, HttpResponse* response);

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    WorkerThreads m_threads;
    size_t m_active = 0;
    std::mutex m_orderMutex; // guards m_inFlight; held while replies are handed on, so they go in order
    std::deque<InFlight> m_inFlight;
    std::atomic<bool> m_aborting{false};
    TrafficObserver m_observer;
    std::chrono::milliseconds m_connectTimeout{10000};
    std::chrono::milliseconds m_totalTimeout{30000};
};

} // namespace engine
