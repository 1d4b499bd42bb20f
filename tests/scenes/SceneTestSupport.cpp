#include "SceneTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "AppsADSInfo.h"
#include "AppsInfo.h"
#include "MemberInfo.h"
#include "ServiceSettings.h"
#include "StartInfo.h"
#include "TQNatives.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/UserDefault.h"

extern char** environ;

namespace scene_test {

using namespace std::chrono;

const std::vector<std::string> kChainPaths = {"Apps/AppsNum.jsp", "Apps/Apps.jsp",       "Game/Morvanlit/Info.jsp",
                                              "Start/Start.jsp",  "AppsADS/AppsADS.jsp", "AppsADS/AppsADSDialog.jsp"};

namespace {

const char* const kClass = HOST_ACTIVITY_CLASS;

void clearStores() {
    AppsInfo::AppsNum = 0;
    AppsInfo::AppsList.clear();
    MemberInfo::IsUpdateDirect = 0;
    MemberInfo::App_Version = 0;
    StartInfo::IsShow = false;
    StartInfo::IsUpdate = false;
    StartInfo::IsMTShow = false;
    StartInfo::NoticeText.clear();
    StartInfo::AppVersion = 0;
    AppsADSInfo::ADSList.clear();
    AppsADSInfo::ADSDialogList.clear();
}

std::string programPath() {
    std::string build = MORVANLIT_RESOURCES_DIR;
    const std::string suffix = "/Resources";
    if (build.size() >= suffix.size() && build.compare(build.size() - suffix.size(), suffix.size(), suffix) == 0)
        build.erase(build.size() - suffix.size());
    return build + "/tools/morvanlit-service";
}

} // namespace

// ---- host ----

ScriptedHost::ScriptedHost() : m_bridge(std::make_shared<engine::NativeHostBridge>()) {
    using engine::JavaValue;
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
        engine::MainThreadQueue::instance().post([] { NativeJniStart(); });
        return JavaValue();
    });
    m_bridge->registerMethod(kClass, "JniAndroidInit", "()Z", [this](const std::vector<JavaValue>& args) {
        record("JniAndroidInit", args);
        return JavaValue(initOk);
    });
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
    engine::JavaBridge::setInstance(m_bridge);
}

ScriptedHost::~ScriptedHost() {
    engine::JavaBridge::setInstance(nullptr);
}

int ScriptedHost::count(const std::string& method) const {
    int n = 0;
    for (const std::string& call : m_calls)
        n += call == method || call.rfind(method + " ", 0) == 0 ? 1 : 0;
    return n;
}

void ScriptedHost::clear() {
    m_calls.clear();
    m_alerts.clear();
}

void ScriptedHost::record(const std::string& method, const std::vector<engine::JavaValue>& args) {
    std::string line = method;
    for (size_t i = 0; i < args.size(); ++i) {
        line += i == 0 ? " " : "|";
        if (auto* text = std::get_if<std::string>(&args[i]))
            line += *text;
        if (auto* number = std::get_if<int>(&args[i]))
            line += std::to_string(*number);
        if (auto* flag = std::get_if<bool>(&args[i]))
            line += *flag ? "true" : "false";
    }
    m_calls.push_back(line);
}

// ---- stand-in service ----

StandIn::StandIn(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    const std::string program = programPath();
    std::vector<std::string> all = {program, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    m_out = fds[0];
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program << " (build the morvanlit-service target)";
        return;
    }
    m_pid = pid;

    // The first line is the base URL; the request log after it is not needed here.
    std::string line;
    const auto deadline = steady_clock::now() + seconds(10);
    while (line.find('\n') == std::string::npos) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        pollfd p{m_out, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return;
        char c;
        if (::read(m_out, &c, 1) != 1)
            return;
        line += c;
    }
    line.pop_back();
    m_baseUrl = line;
}

StandIn::~StandIn() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        const auto deadline = steady_clock::now() + seconds(10);
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
    }
    if (m_out >= 0)
        ::close(m_out);
}

std::string refusedBaseUrl() {
    // A port the system just handed out and nobody holds any more.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 1;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

std::string servicePath(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

// ---- fixture ----

void SceneTest::SetUp() {
    HarnessTest::SetUp();
    ASSERT_TRUE(engine::UserDefault::getInstance()->init(h().writableDir()));
    TQEnvironment::releaseInstance();
    clearStores();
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
    engine::HttpClient::getInstance()->setTrafficObserver({});
    engine::HttpClient::getInstance()->shutdown();
    HarnessTest::TearDown();
    host.reset();
    TQEnvironment::releaseInstance();
    engine::UserDefault::getInstance()->close();
    engine::Random::setSource(nullptr);
    clearStores();
    ServiceSettings::reset();
}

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
    ASSERT_TRUE(engine::UserDefault::getInstance()->init(h().writableDir()));
    TQEnvironment::releaseInstance();
}

engine::Vec2 SceneTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

} // namespace scene_test
