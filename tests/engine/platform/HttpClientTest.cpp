/*
 * Runs HttpClient against a small server on a thread of the test process, so replies, the size
 * cap, order, time limits and shutdown are checked without an outside network. send() starts a
 * transfer, its completion goes to MainThreadQueue, and the callback runs only when the test calls
 * runPending(), in place of a game's frames. Requests are reference counted: the test releases its
 * own reference and the client keeps another until the completion has run or been dropped. Client
 * and queue are singletons, so the fixture reopens the queue and shortens the time limits before a
 * test and restores the limits after it.
 */
#include "engine/platform/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "TestFiles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// What a completion saw, copied out so the test can look at it after the response is gone.
struct Outcome {
    bool succeeded = false;
    long status = 0;
    // Filled from a begin and end pair, so zero bytes in a reply survive and count towards its
    // length.
    std::string body;
    std::string error;
    std::string tag;
    // The thread the callback ran on, to be compared with the test's own.
    std::thread::id thread;
};

// A socket bound to a loopback port; listening (accepts connections, never answers) or closed again.
class RawPort {
public:
    // The address leaves the port at zero, so the system picks a free one and getsockname() tells
    // which.
    explicit RawPort(bool listening) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        if (listening) {
            ::listen(m_fd, 8); // the kernel completes the handshake; nobody ever reads or writes
        } else {
            ::close(m_fd);
            // Marks the socket as closed, so the destructor does not close the same number twice.
            // The port is still known but nothing listens on it, so a connection is refused.
            m_fd = -1;
        }
    }
    ~RawPort() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::instance().reopen();
        // One second each keeps the case of the silent server short; TearDown puts back 10 and 30
        // seconds.
        HttpClient::getInstance()->setConnectTimeout(1000ms);
        HttpClient::getInstance()->setTotalTimeout(1000ms);
        m_server.Get("/ok",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/html");
        });
        m_server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server error", "text/html");
        });
        m_server.Get("/zeros", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the text holds zero bytes; without it the string would
            // end after "a".
            res.set_content(std::string("a\0b\0\0c", 6), "application/octet-stream");
        });
        m_server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpClient::maxResponseBytes + 1, 'x'), "application/octet-stream");
        });
        // Chunked, so the size is not known up front and the cap must hold while the body streams in.
        m_server.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The server calls this again and again with the number of bytes sent so far. It goes
            // on while that is at most the cap, so the full body would end above the cap by no
            // more than one 64 KiB block.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset > HttpClient::maxResponseBytes) {
                    sink.done();
                    return true;
                }
                std::string block(64 * 1024, 'x');
                // A failed write, as when the client has hung up, returns false and ends the
                // stream.
                return sink.write(block.data(), block.size());
            });
        });
        m_server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpClient::maxResponseBytes, 'x'), "application/octet-stream");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Sends back the content type and the body with a bar between them, so one comparison
            // covers both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Answers only once the test opens the gate; /ok counts its answers, so a test knows one has gone out.
        m_server.Get("/gated", [this](const httplib::Request&, httplib::Response& res) {
            // Holds up only the server thread that handles this request; the server has others, so
            // /ok can still be answered meanwhile.
            std::unique_lock<std::mutex> lock(m_gateMutex);
            m_gateChanged.wait(lock, [this] { return m_gateOpen; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known and url() works as soon
        // as SetUp returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A test must not send, nor TearDown stop the server, before its loop is running.
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        // The order matters. A handler still waiting at the gate would hold up both the transfer
        // and the end of the server, so the gate opens first. Then the transfers finish and
        // leftover completions run, so that they do not turn up in the next test, and only then
        // does the server stop and its thread get joined.
        openGate();
        EXPECT_TRUE(HttpClient::getInstance()->waitIdle(5s));
        MainThreadQueue::instance().runPending();
        m_server.stop();
        m_thread.join();
        HttpClient::getInstance()->setConnectTimeout(10s);
        HttpClient::getInstance()->setTotalTimeout(30s);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // Sends a request built by the caller and gives up the test's reference, as the game does.
    HttpRequest* makeRequest(const std::string& target, std::optional<Outcome>& outcome) {
        // Only builds the request: the caller sends it and must release the one reference it
        // receives here. The outcome is captured by reference, so it has to live until the
        // callback has run or been detached.
        auto* request = new HttpRequest();
        request->setUrl(target);
        request->setTag("tag:" + target);
        request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
            const auto& data = response->getResponseData();
            // The values are matched to Outcome's fields by position, so the two orders must stay
            // the same.
            outcome = Outcome{
                response->isSucceed(),    response->getResponseCode(),          std::string(data.begin(), data.end()),
                response->getErrorText(), response->getHttpRequest()->getTag(), std::this_thread::get_id()};
        });
        return request;
    }

    // Stands in for frames: runs the main-thread queue until the outcome arrives or a generous bound passes.
    static void pumpUntil(const std::optional<Outcome>& outcome, std::chrono::seconds bound = 10s) {
        // Returns in silence when the bound passes, so callers have to check the outcome
        // themselves. The steady clock keeps a change of system time from stretching or cutting
        // the wait.
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::instance().runPending();
            std::this_thread::sleep_for(2ms);
        }
    }

    Outcome fetch(const std::string& target) {
        std::optional<Outcome> outcome;
        HttpRequest* request = makeRequest(target, outcome);
        HttpClient::getInstance()->send(request);
        // Releasing straight after send() is fine because the client has taken its own reference.
        request->release();
        pumpUntil(outcome);
        EXPECT_TRUE(outcome.has_value()) << target;
        // Without a reply the caller gets a default Outcome, which counts as not succeeded,
        // instead of an access to an empty optional.
        return outcome.value_or(Outcome{});
    }

    // May be called twice: a test can open the gate itself and TearDown opens it again.
    void openGate() {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_gateOpen = true;
        m_gateChanged.notify_all();
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = false;
};

TEST_F(HttpClientTest, AnyStatusLineIsASucceededTransferWithItsBody) {
    struct Case {
        const char* path;
        long status;
        std::string body;
    };
    // Success means that a reply arrived, whatever its status, so 404 and 500 belong here. The
    // last body is exactly as long as the cap and must come through whole.
    const Case cases[] = {
        {"/ok", 200, "hello"},
        {"/missing", 404, "no such page"},
        {"/broken", 500, "server error"},
        {"/zeros", 200, std::string("a\0b\0\0c", 6)},
        {"/exact", 200, std::string(HttpClient::maxResponseBytes, 'x')},
    };
    for (const Case& c : cases) {
        Outcome outcome = fetch(url(c.path));
        EXPECT_TRUE(outcome.succeeded) << c.path << ": " << outcome.error;
        EXPECT_EQ(outcome.status, c.status) << c.path;
        EXPECT_EQ(outcome.body, c.body) << c.path;
        // The tag comes from the request that the response refers to, so this shows that the two
        // belong together.
        EXPECT_EQ(outcome.tag, "tag:" + url(c.path));
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << c.path << " completed off the main thread";
    }
}

TEST_F(HttpClientTest, TransfersThatGetNoUsableReplyFailWithAReason) {
    RawPort closed(false);
    RawPort silent(true);
    struct Case {
        std::string target;
        const char* why;
        const char* errorMentions;
    };
    // The fragments leave out a first letter that may be large or small: "onnect" is found in
    // "Connect" as well as in "connect".
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(closed.port()) + "/", "refused", "onnect"},
        {"http://127.0.0.1:" + std::to_string(silent.port()) + "/", "never answers", "timed out"},
        {url("/huge"), "over the size cap", "larger than"},
        {url("/huge-chunked"), "over the size cap, streamed", "larger than"},
        {"file:///etc/hostname", "not http", "rotocol"},
        {"ftp://127.0.0.1:" + std::to_string(m_port) + "/", "not http", "rotocol"},
    };
    // The silent port does accept the connection, so it is the total time limit that ends that
    // transfer, not the connect limit.
    for (const Case& c : cases) {
        Outcome outcome = fetch(c.target);
        EXPECT_FALSE(outcome.succeeded) << c.why;
        EXPECT_NE(outcome.error.find(c.errorMentions), std::string::npos) << c.why << ": " << outcome.error;
        // Whatever part of the streamed body arrived before the cap was passed must not reach the
        // callback.
        EXPECT_TRUE(outcome.body.empty()) << c.why;
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << c.why;
    }
}

// A reply over the cap fails like any other, and the log says why, once; one at the cap is no news.
TEST_F(HttpClientTest, AReplyOverTheCapIsDroppedWithOneLogLine) {
    harness::LogCapture logs;
    for (const char* path : {"/huge", "/huge-chunked", "/exact"})
        fetch(url(path));
    const std::string cap = " dropped: over the " + std::to_string(HttpClient::maxResponseBytes) + "-byte cap";
    EXPECT_EQ(logs.count("http: reply from " + url("/huge") + cap), 1);
    EXPECT_EQ(logs.count("http: reply from " + url("/huge-chunked") + cap), 1);
    EXPECT_EQ(logs.count(url("/exact")), 0);
    // Each line contains "http:" twice, as its prefix and in the address, so the two here are
    // lines, not occurrences. They are the two above, which means nothing else was logged under
    // that prefix.
    EXPECT_EQ(logs.count("http:"), 2);
}

TEST_F(HttpClientTest, PostSendsHeadersAndExactBodyBytes) {
    struct Case {
        std::string body;
    };
    // The first body has characters that form encoding would change, such as "=", "+" and "/";
    // they must arrive as they are. The others are an empty body and one with a zero byte in the
    // middle, which is why the size is passed along.
    const Case cases[] = {{"PackageName=bmV0Lm1vcnZhbmxpdA==&a=b+c/d"}, {""}, {std::string("x\0y", 3)}};
    for (const Case& c : cases) {
        std::optional<Outcome> outcome;
        HttpRequest* request = makeRequest(url("/echo"), outcome);
        // Type, headers and data have to be set before send(), so this test cannot go through
        // fetch().
        request->setRequestType(HttpRequest::Type::Post);
        request->setHeaders({"Content-Type: application/x-www-form-urlencoded; charset=utf-8"});
        request->setRequestData(c.body.data(), c.body.size());
        HttpClient::getInstance()->send(request);
        request->release();
        pumpUntil(outcome);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->succeeded) << outcome->error;
        EXPECT_EQ(outcome->body, "application/x-www-form-urlencoded; charset=utf-8|" + c.body);
    }
}

TEST_F(HttpClientTest, RepliesReachTheGameInTheOrderTheRequestsWereSent) {
    std::vector<std::string> heard;
    // All callbacks append to one list, so the list shows the order in which replies were handed
    // over, not the order in which they arrived.
    auto send = [&heard](const std::string& target) {
        auto* request = new HttpRequest();
        request->setUrl(target);
        request->setResponseCallback([&heard](HttpClient*, HttpResponse* response) {
            const auto& data = response->getResponseData();
            heard.emplace_back(data.begin(), data.end());
        });
        HttpClient::getInstance()->send(request);
        request->release();
    };
    send(url("/gated"));
    send(url("/ok"));
    // The second reply is complete long before the first; it still waits for it.
    const auto settleFor = std::chrono::steady_clock::now() + 100ms;
    // Runs the full 100 ms without stopping early, since it has to show that nothing is delivered
    // while the first reply is missing.
    while (std::chrono::steady_clock::now() < settleFor) {
        MainThreadQueue::instance().runPending();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(heard.empty());
    // The answered /ok still counts as active as long as its reply is held back behind /gated.
    EXPECT_EQ(HttpClient::getInstance()->activeTransfers(), 2u);

    openGate();
    ASSERT_TRUE(HttpClient::getInstance()->waitIdle(5s));
    // waitIdle() only sees the completions into the queue; the callbacks run here.
    MainThreadQueue::instance().runPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"late", "hello"}));
}

TEST_F(HttpClientTest, DetachedCallbackIsNeverCalledAndTheRequestIsReleased) {
    std::optional<Outcome> outcome;
    HttpRequest* request = makeRequest(url("/ok"), outcome);
    HttpClient::getInstance()->send(request);
    // Holds however fast the reply is, because the client gives up its reference only when the
    // queue is run.
    EXPECT_EQ(request->getReferenceCount(), 2); // ours and the client's
    // Detaching after send() is in time even if the reply is already in: completions run on this
    // thread, inside runPending(), and find no callback there.
    request->setResponseCallback({});
    ASSERT_TRUE(HttpClient::getInstance()->waitIdle(5s));
    MainThreadQueue::instance().runPending();
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(request->getReferenceCount(), 1);
    request->release();
}

TEST_F(HttpClientTest, RepliesPendingWhenTheQueueClosesAreDropped) {
    // One reply already queued when the queue closes, one finishing after it closed.
    std::optional<Outcome> early;
    std::optional<Outcome> late;
    HttpRequest* first = makeRequest(url("/ok"), early);
    HttpClient::getInstance()->send(first);
    // Makes sure the first completion is in the queue before close(), or both requests would test
    // the same case.
    ASSERT_TRUE(HttpClient::getInstance()->waitIdle(5s));
    MainThreadQueue::instance().close();
    HttpRequest* second = makeRequest(url("/ok"), late);
    HttpClient::getInstance()->send(second);
    ASSERT_TRUE(HttpClient::getInstance()->waitIdle(5s));
    // On the closed queue this runs nothing, neither the completion dropped by close() nor the one
    // that came after.
    MainThreadQueue::instance().runPending();
    EXPECT_FALSE(early.has_value());
    EXPECT_FALSE(late.has_value());
    // A dropped completion still has to give back the client's reference, or each request pending
    // at exit would leak.
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(second->getReferenceCount(), 1);
    first->release();
    second->release();
    MainThreadQueue::instance().reopen();
}

TEST_F(HttpClientTest, ShutdownAbortsATransferThatWouldWaitForItsTimeOut) {
    RawPort silent(true);
    // Far longer than the 10 seconds pumpUntil() waits, so an outcome in time can only come from
    // the shutdown.
    HttpClient::getInstance()->setTotalTimeout(60s);
    std::optional<Outcome> outcome;
    HttpRequest* request = makeRequest("http://127.0.0.1:" + std::to_string(silent.port()) + "/", outcome);
    HttpClient::getInstance()->send(request);
    request->release();
    HttpClient::getInstance()->shutdown();
    // No transfer may be left when shutdown() returns, so nothing is polled here.
    EXPECT_EQ(HttpClient::getInstance()->activeTransfers(), 0u);
    // An aborted transfer still reports to its callback, as a failure and through the queue like
    // any other.
    pumpUntil(outcome);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->succeeded);
}

} // namespace
