/*
 * Carries HTTP requests through libcurl on worker threads and hands the replies on in the order
 * the requests were sent. send() takes a reference and a place in m_inFlight, runTransfer() does
 * the blocking work, and endTransfer() puts the response in its place, from where handOn() passes
 * the finished replies at the front to BackgroundWork. A Delivery then runs the callback and gives
 * the reference back. m_orderMutex guards the order of replies; m_mutex guards the time-outs and
 * the count that waitIdle() and shutdown() wait on.
 */
#include "engine/platform/HttpClient.h"

#include "engine/BackgroundWork.h"
#include "engine/Log.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

// What the curl callbacks reach through their user pointer. It lives on the stack of
// runTransfer(), which outlasts the transfer.
struct Transfer {
    std::vector<char> body;
    bool tooLarge = false;
    const std::atomic<bool>* aborting = nullptr;
};

// Called for each piece of the body, so the cap is held against the running total even when the
// server announced no length.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > HttpClient::maxResponseBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl fail the transfer with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

// A non-zero return makes curl abort, so shutdown() need only raise m_aborting to cut short the
// transfers under way.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->aborting->load() ? 1 : 0;
}

// Hands a finished response to the main thread. If the queue is closed (or a held result is dropped) the
// function is destroyed unrun: the destructor then gives back the reference send() took.
struct Delivery {
    // Takes over the creator's reference to the reply; the destructor releases it whether or not
    // run() was called.
    Delivery(HttpClient* owner, HttpResponse* reply) : client(owner), response(reply) {}
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    HttpClient* client;
    HttpResponse* response;
    bool delivered = false;
    // The request is reached through the response, so the response goes last.
    ~Delivery() {
        if (!delivered)
            response->getHttpRequest()->release();
        response->release();
    }
    void run() {
        HttpRequest* request = response->getHttpRequest();
        // Set before any callback runs: from here run() returns the request's reference itself,
        // and the destructor must not do so again.
        delivered = true;
        // Read the callback now, not when the transfer started: the owner may have emptied it meanwhile.
        HttpRequest::Callback callback = request->getResponseCallback();
        if (client->getTrafficObserver().replied)
            client->getTrafficObserver().replied(*response);
        if (callback)
            callback(client, response);
        request->release(); // the reference of send(); the response still holds its own
    }
};

} // namespace

HttpClient* HttpClient::getInstance() {
    // Never destroyed: workers may still be finishing while the process exits.
    static HttpClient* client = new HttpClient();
    return client;
}

HttpClient::HttpClient() {
    // Global set-up comes before the first worker thread, as not every libcurl build allows it to
    // run beside other threads.
    curl_global_init(CURL_GLOBAL_ALL);
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!(info->features & CURL_VERSION_ASYNCHDNS)) {
        log(LogLevel::Warning, "http: libcurl has no asynchronous resolver; name look-ups ignore time-outs");
    }
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    m_threads.reapFinished();
    if (m_observer.sent)
        m_observer.sent(*request);
    request->retain(); // until the reply has been handled (or dropped)
    const bool post = request->getRequestType() == HttpRequest::Type::Post;
    const BackgroundWork::Ticket ticket =
        BackgroundWork::instance().begin(std::string("http ") + (post ? "POST " : "GET ") + request->getUrl());
    {
        std::lock_guard<std::mutex> orderLock(m_orderMutex);
        // The place is taken before the thread starts, so even a transfer that ends at once finds
        // its slot. A null delivery marks it as unfinished.
        m_inFlight.push_back(InFlight{ticket, nullptr});
    }
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds totalTimeout;
    {
        // The time-outs are copied here, so a later change touches only later requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_active;
        connectTimeout = m_connectTimeout;
        totalTimeout = m_totalTimeout;
    }
    if (!m_threads.start([=, this] { runTransfer(ticket, request, connectTimeout, totalTimeout); })) {
        // No thread to carry it: the request fails like any transfer that could not start.
        auto* response = new HttpResponse(request);
        // Still goes through endTransfer(): an unfilled slot would hold back every reply behind
        // it.
        response->setResult(false, 0, {}, "cannot start a transfer");
        endTransfer(ticket, response);
    }
}

// Whatever goes wrong, this ends in one response and one endTransfer(). Completed means only that
// curl finished the exchange: a 404 page arrives as completed with status 404.
void HttpClient::runTransfer(uint64_t ticket, HttpRequest* request, std::chrono::milliseconds connectTimeout,
                             std::chrono::milliseconds totalTimeout) {
    // The request is read here only; the main thread touches nothing but its callback until delivery.
    BackgroundWork::applyTestDelay();
    Transfer transfer;
    transfer.aborting = &m_aborting;
    long status = 0;
    std::string error;
    bool completed = false;

    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    // Starts empty so that a message written by curl can be told from none at all.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    if (!curl) {
        error = "cannot start a transfer";
    } else {
        for (const std::string& line : request->getHeaders())
            headers = curl_slist_append(headers, line.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
        // Keeps curl from using signals for time-outs, which do not mix with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        // From libcurl 7.85.0 (0x55 is 85) protocols are given by name; older ones take the bit
        // masks below.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
        // Lets curl refuse a reply whose announced length is over the cap; onBody() catches the
        // others.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // curl calls the progress function only while this is off, and without it an abort would
        // go unseen.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        if (headers)
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (request->getRequestType() == HttpRequest::Type::Post) {
            const std::vector<char>& data = request->getRequestData();
            // curl does not copy the body, so it stays in the retained request. A null pointer
            // would make curl ask its read callback for data, hence a real address even for an
            // empty body.
            static const char empty = 0;
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data.empty() ? &empty : data.data());
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }

        CURLcode code = curl_easy_perform(curl);
        // Asked after a failure too: a reply cut off midway may already have brought its status.
        // It stays 0 if none came.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // The flag is checked before curl's own message, because a stop in onBody() arrives here
        // as a plain write error.
        if (code == CURLE_OK) {
            completed = true;
        } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            error = "reply larger than " + std::to_string(maxResponseBytes) + " bytes";
            // The caller hears only that the transfer failed; the log says why, once.
            log(LogLevel::Warning, "http: reply from " + request->getUrl() + " dropped: over the " +
                                       std::to_string(maxResponseBytes) + "-byte cap");
        } else {
            error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        }
        // curl holds only a pointer to the header list, so it is freed after the transfer.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
    if (!completed)
        transfer.body.clear();

    auto* response = new HttpResponse(request);
    response->setResult(completed, status, std::move(transfer.body), std::move(error));
    endTransfer(ticket, response);
}

// The count falls by the number of replies handed on, which may be none: a finished reply waiting
// behind an earlier request still counts as active. Idle thus means that all replies were passed
// to BackgroundWork, not that their callbacks have run.
void HttpClient::endTransfer(uint64_t ticket, HttpResponse* response) {
    const size_t handedOn = handOn(ticket, std::make_shared<Delivery>(this, response));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_active -= handedOn;
    m_idle.notify_all();
}

size_t HttpClient::handOn(uint64_t ticket, std::shared_ptr<void> delivery) {
    // Replies reach the game in the order their requests were sent: a reply that overtook an earlier request's
    // waits for it, and whichever transfer completes the run hands them all on, oldest first.
    std::lock_guard<std::mutex> orderLock(m_orderMutex);
    for (InFlight& slot : m_inFlight) {
        if (slot.ticket == ticket) {
            slot.delivery = std::move(delivery);
            break;
        }
    }
    size_t handedOn = 0;
    // With A, B and C sent in that order, B ending first only fills its slot and gives 0. When A
    // ends, A and B are both handed on, giving 2, and C stays.
    while (!m_inFlight.empty() && m_inFlight.front().delivery) {
        auto reply = std::static_pointer_cast<Delivery>(std::move(m_inFlight.front().delivery));
        const BackgroundWork::Ticket done = m_inFlight.front().ticket;
        m_inFlight.pop_front();
        // Called with m_orderMutex still held, so two workers cannot mix up the order of their
        // runs.
        BackgroundWork::instance().finish(done, [reply]() { reply->run(); });
        ++handedOn;
    }
    return handedOn;
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectTimeout = timeout;
}

void HttpClient::setTotalTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_totalTimeout = timeout;
}

std::chrono::milliseconds HttpClient::getConnectTimeout() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connectTimeout;
}

std::chrono::milliseconds HttpClient::getTotalTimeout() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_totalTimeout;
}

// False means the time ran out with transfers still active.
bool HttpClient::waitIdle(std::chrono::milliseconds timeout) {
    bool idle;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        idle = m_idle.wait_for(lock, timeout, [this] { return m_active == 0; });
    }
    m_threads.reapFinished();
    return idle;
}

size_t HttpClient::activeTransfers() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_active;
}

// Waits without a time limit until the aborted transfers have been handed on, then lowers the flag
// so that later requests can run.
void HttpClient::shutdown() {
    m_aborting = true;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_active == 0; });
    }
    m_threads.reapFinished();
    m_aborting = false;
}

} // namespace engine
