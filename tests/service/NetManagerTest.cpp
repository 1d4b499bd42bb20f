// The form client: the body it builds, what it refuses to send, how it hands over replies, and that a
// manager gone before its reply hears nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "service/NetManager.h"
#include "service/ServiceSettings.h"

using namespace service_test;
using namespace std::chrono_literals;

namespace {

// Records what the manager hands over, and whether the request was still pending at that moment.
class Listener final : public NetManagerDelegate {
public:
    // Without a manager pendingDuringCall stays false whatever happens, so that flag means
    // something only when one is passed.
    explicit Listener(NetManager* manager = nullptr) : m_manager(manager) {}
    void onSuccess(const char* text) override {
        texts.emplace_back(text);
        // Once true it stays true, so one early call is not hidden by a later one.
        pendingDuringCall = pendingDuringCall || (m_manager && m_manager->getPendingRequest());
    }
    void onFail() override {
        ++fails;
        pendingDuringCall = pendingDuringCall || (m_manager && m_manager->getPendingRequest());
    }
    // Counts both outcomes. Waiting for it to rise ends on a failure too, instead of running into
    // the time limit.
    size_t calls() const { return texts.size() + static_cast<size_t>(fails); }

    std::vector<std::string> texts;
    int fails = 0;
    bool pendingDuringCall = false;

private:
    NetManager* m_manager;
};

// Ends the list of keys and values. It is typed as a const char* like the entries before it; a
// plain 0 passed through C variadic arguments would go as an int.
const char* const kEnd = nullptr;

class NetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().reopen();
        // Both limits are shorter than the 5 seconds TearDown waits, so a transfer that hangs runs
        // into its own timeout first.
        engine::HttpClient::getInstance()->setConnectTimeout(2000ms);
        engine::HttpClient::getInstance()->setTotalTimeout(2000ms);
    }
    void TearDown() override {
        // The order matters: a transfer that is still ending may queue its reply, the queue is
        // then run so that nothing reaches the next test, and only after that are the objects left
        // to the pool released.
        engine::HttpClient::getInstance()->waitIdle(5000ms);
        engine::MainThreadQueue::instance().runPending();
        engine::AutoreleasePool::instance().drain();
        ServiceSettings::reset();
    }
    void pointAt(const StandIn& service) {
        std::string error;
        ASSERT_TRUE(ServiceSettings::setBaseUrl(service.baseUrl(), error)) << error;
    }
    // Every transfer has ended and whatever it delivered has run.
    static bool settled() {
        // Both are needed: a finished transfer may have left its delivery in the queue, and an
        // empty queue may still be waiting for a transfer.
        return engine::HttpClient::getInstance()->activeTransfers() == 0 &&
               engine::MainThreadQueue::instance().pending() == 0;
    }
};

TEST_F(NetManagerTest, BuildsTheBodyFromRawPairs) {
    StandIn service;
    ASSERT_TRUE(service.started());
    pointAt(service);
    const std::string longValue(1021, 'v'); // "k=" and this: exactly the longest body sent
    struct Row {
        const char* what;
        std::function<void(NetManager&)> execute;
        std::string body;
    };
    // Values go out without any escaping, so "&", "=" and "%20" inside one stay as they are. A
    // list that stops after a key gives that key an empty value: "a", "1", "k" becomes "a=1&k=".
    const std::vector<Row> rows = {
        {"no pairs", [](NetManager& m) { m.execute("Apps/AppsNum.jsp", kEnd); }, ""},
        {"one pair", [](NetManager& m) { m.execute("Apps/AppsNum.jsp", "PackageName", "net.x", kEnd); },
         "PackageName=net.x"},
        {"two pairs", [](NetManager& m) { m.execute("Apps/AppsNum.jsp", "a", "1", "b", "2", kEnd); }, "a=1&b=2"},
        {"value sent as it is", [](NetManager& m) { m.execute("Apps/AppsNum.jsp", "v", "a+b/c=d&e f%20", kEnd); },
         "v=a+b/c=d&e f%20"},
        {"list ending after a key", [](NetManager& m) { m.execute("Apps/AppsNum.jsp", "a", "1", "k", kEnd); },
         "a=1&k="},
        {"longest body", [&](NetManager& m) { m.execute("Apps/AppsNum.jsp", "k", longValue.c_str(), kEnd); },
         "k=" + longValue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new manager and listener for each row, so calls and the pending request start from
        // nothing.
        NetManager manager;
        Listener listener(&manager);
        manager.delegate = &listener;
        row.execute(manager);
        EXPECT_EQ(listener.calls(), 0u) << "the outcome comes later, never inside execute";
        // Looked at before any pumping, because the manager lets go of the request when the reply
        // comes.
        const engine::HttpRequest* pending = manager.getPendingRequest();
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->getRequestType(), engine::HttpRequest::Type::Post);
        EXPECT_EQ(pending->getHeaders(),
                  std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded; charset=utf-8"})
            << "exactly one header line";
        // Built from the iterators, so the length counts as well: a zero sent at the end would
        // make the string one byte longer than row.body.
        EXPECT_EQ(std::string(pending->getRequestData().begin(), pending->getRequestData().end()), row.body)
            << "the body's bytes and no terminating zero";
        ASSERT_TRUE(pumpUntil([&] { return listener.calls() > 0; }));
        ASSERT_EQ(listener.texts.size(), 1u);
        EXPECT_EQ(listener.texts[0], R"({"AppsNum":2,"result":1})");
        EXPECT_FALSE(listener.pendingDuringCall) << "pending is cleared before the delegate runs";

        // Takes this row's entry from the service's log. Left there, it would be read by the next
        // row and compared with the wrong body.
        const auto seen = service.nextRequest();
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ((*seen)["path"].asString(), "Apps/AppsNum.jsp");
        EXPECT_EQ((*seen)["contentType"].asString(), "application/x-www-form-urlencoded; charset=utf-8");
        EXPECT_EQ((*seen)["body"].asString(), row.body);
    }
}

TEST_F(NetManagerTest, RefusesOverlongUrlsAndBodiesWithoutSending) {
    StandIn service;
    ASSERT_TRUE(service.started());
    pointAt(service);
    // Fills the base address and path up to 1024 characters together: a base of 30 characters gets
    // a path of 994.
    const std::string longPath(1024 - service.baseUrl().size(), 'p');
    // "k=" and 1022 letters make 1024 bytes, one more than the 1023 of the longest body that is
    // sent.
    const std::string longValue(1022, 'v');
    for (const auto& call : std::vector<std::function<void(NetManager&)>>{
             [&](NetManager& m) { m.execute(longPath.c_str(), kEnd); },
             [&](NetManager& m) { m.execute("Apps/AppsNum.jsp", "k", longValue.c_str(), kEnd); },
         }) {
        NetManager manager;
        Listener listener;
        manager.delegate = &listener;
        call(manager);
        // Nothing is pumped before this check: a refusal is reported inside execute, unlike the
        // outcome of a request that goes out.
        EXPECT_EQ(listener.fails, 1);
        EXPECT_EQ(manager.getPendingRequest(), nullptr);
    }
    // Nothing reached the service: the next request it logs is this one.
    NetManager manager;
    Listener listener;
    manager.delegate = &listener;
    manager.execute("Game/Morvanlit/Info.jsp", kEnd);
    ASSERT_TRUE(pumpUntil([&] { return listener.calls() > 0; }));
    const auto seen = service.nextRequest();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ((*seen)["path"].asString(), "Game/Morvanlit/Info.jsp");
}

TEST_F(NetManagerTest, HandsOverReplyTextWithoutZeroBytesOrReportsTheFailure) {
    struct Row {
        const char* what;
        bool delivered; // false: the handler gets no response at all
        bool succeeded;
        std::string body;
        std::vector<std::string> texts;
        int fails;
    };
    // The body with a zero byte is given with its length of 8, because a string built from the
    // bare literal would stop at the zero. The reply text then has the other 7 characters. The
    // error page counts as a success here: the manager hands on text without judging it, and
    // reading it is left to the request classes.
    const std::vector<Row> rows = {
        {"empty body", true, true, "", {""}, 0},
        {"zero byte inside", true, true, std::string("{\"a\"\0:1}", 8), {"{\"a\":1}"}, 0},
        {"error page", true, true, "<html>500</html>", {"<html>500</html>"}, 0},
        {"failed transfer", true, false, "", {}, 1},
        {"no response", false, false, "", {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        NetManager manager;
        Listener listener;
        manager.delegate = &listener;
        // Made with new, so the test holds one reference to each object and gives it back with
        // release() at the end of the round.
        auto* request = new engine::HttpRequest();
        auto* response = new engine::HttpResponse(request);
        response->setResult(row.succeeded, row.succeeded ? 200 : 0, std::vector<char>(row.body.begin(), row.body.end()),
                            row.succeeded ? "" : "refused");
        // The handler is called directly and nothing travels. A null response has to end in onFail
        // just like a failed transfer.
        manager.onHttpRequestCompleted(engine::HttpClient::getInstance(), row.delivered ? response : nullptr);
        EXPECT_EQ(listener.texts, row.texts);
        EXPECT_EQ(listener.fails, row.fails);
        response->release();
        request->release();
    }

    NetManager silent; // no delegate: nothing to call, nothing to crash
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request);
    response->setResult(true, 200, {'x'}, "");
    silent.onHttpRequestCompleted(engine::HttpClient::getInstance(), response);
    silent.onHttpRequestCompleted(engine::HttpClient::getInstance(), nullptr);
    response->release();
    request->release();
}

TEST_F(NetManagerTest, AManagerGoneBeforeItsReplyHearsNothing) {
    StandIn service;
    ASSERT_TRUE(service.started());
    pointAt(service);
    // Shared by the rows and declared before them, so it outlives each manager that points to it.
    // A stray call in one row would also show in those after it.
    Listener listener;
    struct Row {
        const char* what;
        std::function<void()> issueAndLeave;
    };
    const std::vector<Row> rows = {
        {"manager deleted",
         [&] {
             // The manager dies at the end of this lambda while its request is still on the way;
             // the wait for the reply comes in the loop below.
             auto manager = std::make_unique<NetManager>();
             manager->delegate = &listener;
             manager->execute("Apps/AppsNum.jsp", kEnd);
         }},
        {"callback stopped",
         [&] {
             auto manager = std::make_unique<NetManager>();
             manager->delegate = &listener;
             manager->execute("Apps/AppsNum.jsp", kEnd);
             manager->stopResponseCallBack();
             EXPECT_EQ(manager->getPendingRequest(), nullptr);
             manager->stopResponseCallBack(); // nothing pending: nothing to do
             ASSERT_TRUE(pumpUntil(settled)); // the late reply comes while the manager still lives
         }},
        {"request object deleted",
         [&] {
             // Has its own recorder, since this request object does not report to the shared
             // listener. The inner block ends the request before the reply is pumped, while the
             // recorder lives on to show any report.
             Recorder recorder;
             {
                 Kw_AppsNum request;
                 request.delegate = &recorder;
                 request.execute();
             }
             ASSERT_TRUE(pumpUntil(settled));
             EXPECT_TRUE(recorder.reports.empty());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.issueAndLeave();
        // Without this wait, zero calls would only mean that the reply had not come yet.
        ASSERT_TRUE(pumpUntil(settled));
        EXPECT_EQ(listener.calls(), 0u);
    }
}

} // namespace
