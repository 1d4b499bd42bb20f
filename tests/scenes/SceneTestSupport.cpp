/*
 * Lets tests drive the launch and menu with a scripted host and observed HTTP traffic. Calls from
 * the game go through the installed JavaBridge to handlers in ScriptedHost, which note them and
 * answer from fields the test sets. Requests and replies pass the traffic observer that SetUp
 * installs, which fills sent and replies and calls onReply. The store, the environment, the reply
 * stores and the service settings are shared by the whole process, so SetUp and TearDown both
 * reset them. Tests then step frames with until() while real replies arrive.
 */
#include "SceneTestSupport.h"

#include "GameTestSupport.h"

#include <thread>

#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/UserDefault.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/MemberInfo.h"
#include "service/ServiceSettings.h"
#include "service/StartInfo.h"
#include "toolkit/TQNatives.h"

namespace scene_test {

using namespace std::chrono;

// Written without a leading slash, the form servicePath returns, so entries compare directly with
// those of sent.
const std::vector<std::string> kChainPaths = {"Apps/AppsNum.jsp", "Apps/Apps.jsp",       "Game/Morvanlit/Info.jsp",
                                              "Start/Start.jsp",  "AppsADS/AppsADS.jsp", "AppsADS/AppsADSDialog.jsp"};

namespace {

const char* const kClass = HOST_ACTIVITY_CLASS;

} // namespace

// ---- host ----

ScriptedHost::ScriptedHost() : m_bridge(std::make_shared<engine::NativeHostBridge>()) {
    using engine::JavaValue;
    // The inner lambda copies method. The loops below pass a const char*, which becomes a
    // temporary string, so a reference would dangle by the time the game calls.
    auto voidMethod = [this](const std::string& method, const std::string& signature) {
        m_bridge->registerMethod(kClass, method, signature, [this, method](const std::vector<JavaValue>& args) {
            record(method, args);
            return JavaValue();
        });
    };
    for (const char* method : {"JniAppExit", "JniAdmobInterstitialLoad", "JniShowFullBanner", "JniVibrate"})
        voidMethod(method, "()V");
    for (const char* method : {"JniShowAndroidMarket", "JniShowAndroidMarketLinkUrl", "JniShowToast"})
        voidMethod(method, "(Ljava/lang/String;)V");
    voidMethod("JniShowAdBanner", "(Z)V");

    m_bridge->registerMethod(kClass, "JniAndroid_M_Authority", "()V", [this](const std::vector<JavaValue>& args) {
        record("JniAndroid_M_Authority", args);
        // Posted instead of called, so the start callback runs when the main thread queue is next
        // worked off and not inside the permission call.
        engine::MainThreadQueue::instance().post([] { NativeJniStart(); });
        return JavaValue();
    });
    m_bridge->registerMethod(kClass, "JniAndroidInit", "()Z", [this](const std::vector<JavaValue>& args) {
        record("JniAndroidInit", args);
        // Read at the moment of the call, so a test may change initOk after the host is built.
        return JavaValue(initOk);
    });
    // This getter and the version getter below are not recorded: calls() and count() show nothing
    // of them.
    m_bridge->registerMethod(kClass, "JniGetPackageName", "()Ljava/lang/String;",
                             [this](const std::vector<JavaValue>&) { return JavaValue(packageName); });
    m_bridge->registerMethod(kClass, "JniGetVersion", "()Ljava/lang/String;",
                             [this](const std::vector<JavaValue>&) { return JavaValue(version); });
    m_bridge->registerMethod(kClass, "JniShowAlertDialog",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                             [this](const std::vector<JavaValue>& args) {
                                 record("JniShowAlertDialog", args);
                                 Alert alert;
                                 alert.title = std::get<std::string>(args.at(0));
                                 alert.message = std::get<std::string>(args.at(1));
                                 alert.ok = std::get<std::string>(args.at(2));
                                 alert.cancel = std::get<std::string>(args.at(3));
                                 alert.tag = std::get<int>(args.at(4));
                                 m_alerts.push_back(alert);
                                 return JavaValue();
                             });
    // Installed last, once all the handlers are registered.
    engine::JavaBridge::setInstance(m_bridge);
}

ScriptedHost::~ScriptedHost() {
    // The handlers hold a plain this, so the bridge has to be taken out before the members they
    // write to are gone.
    engine::JavaBridge::setInstance(nullptr);
}

int ScriptedHost::count(const std::string& method) const {
    int n = 0;
    // A recorded line is the bare method name or the name, a space and the arguments. The space in
    // the prefix keeps "JniShowAndroidMarket" from also counting calls to
    // "JniShowAndroidMarketLinkUrl".
    for (const std::string& call : m_calls)
        n += call == method || call.rfind(method + " ", 0) == 0 ? 1 : 0;
    return n;
}

void ScriptedHost::clear() {
    m_calls.clear();
    m_alerts.clear();
}

void ScriptedHost::record(const std::string& method, const std::vector<engine::JavaValue>& args) {
    m_calls.push_back(game_test::hostCallLine(method, args));
}

// ---- stand-in service ----

std::string servicePath(const std::string& url) {
    const size_t scheme = url.find("://");
    // The search starts behind "://", whose own slashes would otherwise be found first: with the
    // scheme "http" it stands at 4, so the search begins at 7, at the host name. A URL with no
    // slash after the host gives an empty path.
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

// ---- fixture ----

void SceneTest::SetUp() {
    HarnessTest::SetUp();
    ASSERT_TRUE(engine::UserDefault::getInstance()->init(h().writableDir()));
    TQEnvironment::releaseInstance();
    game_test::clearReplyStores();
    ServiceSettings::reset();
    host = std::make_unique<ScriptedHost>();
    engine::HttpClient::getInstance()->setTrafficObserver(
        {[this](const engine::HttpRequest& request) { sent.push_back(servicePath(request.getUrl())); },
         [this](const engine::HttpResponse&) {
             ++replies;
             if (onReply)
                 onReply(replies);
         }});
}

void SceneTest::TearDown() {
    // The observer captures this fixture, so it goes first, before the client is shut down.
    engine::HttpClient::getInstance()->setTrafficObserver({});
    engine::HttpClient::getInstance()->shutdown();
    HarnessTest::TearDown();
    // Released only after the harness is down, so the bridge stays installed while the session
    // ends.
    host.reset();
    TQEnvironment::releaseInstance();
    engine::UserDefault::getInstance()->close();
    engine::Random::setSource(nullptr);
    game_test::clearReplyStores();
    ServiceSettings::reset();
}

// done() is asked before the first frame and up to twice in a turn, so it should have no side
// effects. The deadline is looked at only after done() has said no, so a condition met by the last
// frame still counts. The short sleep gives the service real time to answer, which virtual frames
// alone would not.
bool SceneTest::until(const std::function<bool()>& done, milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > deadline)
            return false;
        h().frames(1);
        if (!done())
            std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

void SceneTest::relaunch() {
    engine::UserDefault::getInstance()->close();
    // A failed assertion here leaves relaunch() only; the calling test goes on.
    ASSERT_TRUE(engine::UserDefault::getInstance()->init(h().writableDir()));
    TQEnvironment::releaseInstance();
}

engine::Vec2 SceneTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

} // namespace scene_test
