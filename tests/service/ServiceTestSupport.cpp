#include "ServiceTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "AppsADSInfo.h"
#include "AppsInfo.h"
#include "MemberInfo.h"
#include "StartInfo.h"
#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"

extern char** environ;

namespace service_test {

using namespace std::chrono;

bool pumpUntil(const std::function<bool()>& done, milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        engine::MainThreadQueue::instance().runPending();
        engine::AutoreleasePool::instance().drain();
        std::this_thread::sleep_for(milliseconds(2));
    }
    engine::AutoreleasePool::instance().drain();
    return true;
}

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

void fillStoresWithSentinels() {
    clearStores();
    AppsInfo::AppsNum = 41;
    auto* app = AppsInfoItem::create();
    app->PackageName = "kept.app";
    AppsInfo::AppsList.pushBack(app);
    MemberInfo::IsUpdateDirect = 42;
    MemberInfo::App_Version = 43;
    StartInfo::IsShow = true;
    StartInfo::IsUpdate = true;
    StartInfo::IsMTShow = true;
    StartInfo::NoticeText = "kept notice";
    StartInfo::AppVersion = 44;
    auto* ad = AppsADSInfoItem::create();
    ad->PackageName = "kept.ad";
    AppsADSInfo::ADSList.pushBack(ad);
    auto* dialog = AppsADSInfoItem::create();
    dialog->PackageName = "kept.dialog";
    AppsADSInfo::ADSDialogList.pushBack(dialog);
    engine::AutoreleasePool::instance().drain();
}

::testing::AssertionResult storesHoldSentinels() {
    std::string wrong;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) wrong += std::string(wrong.empty() ? "" : ", ") + what;
    };
    expect(AppsInfo::AppsNum == 41, "AppsNum");
    expect(AppsInfo::AppsList.size() == 1 && AppsInfo::AppsList.at(0)->PackageName == "kept.app", "AppsList");
    expect(MemberInfo::IsUpdateDirect == 42 && MemberInfo::App_Version == 43, "MemberInfo");
    expect(StartInfo::IsShow && StartInfo::IsUpdate && StartInfo::IsMTShow, "StartInfo flags");
    expect(StartInfo::NoticeText == "kept notice" && StartInfo::AppVersion == 44, "StartInfo text and version");
    expect(AppsADSInfo::ADSList.size() == 1 && AppsADSInfo::ADSList.at(0)->PackageName == "kept.ad", "ADSList");
    expect(AppsADSInfo::ADSDialogList.size() == 1 && AppsADSInfo::ADSDialogList.at(0)->PackageName == "kept.dialog",
           "ADSDialogList");
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "changed: " << wrong;
}

std::string StandIn::programPath() {
#ifdef MORVANLIT_SERVICE_PROGRAM
    return MORVANLIT_SERVICE_PROGRAM;
#else
    // Found through the build tree's Resources folder; the program sits under tools/.
    std::string build = MORVANLIT_RESOURCES_DIR;
    const std::string suffix = "/Resources";
    if (build.size() >= suffix.size() && build.compare(build.size() - suffix.size(), suffix.size(), suffix) == 0)
        build.erase(build.size() - suffix.size());
    return build + "/tools/morvanlit-service";
#endif
}

StandIn::StandIn(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    const std::string program = programPath();
    std::vector<std::string> all = {program, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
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
    if (auto line = readLine(seconds(10))) m_baseUrl = *line;
}

StandIn::~StandIn() {
    stop();
    if (m_out >= 0) ::close(m_out);
}

int StandIn::stop() {
    if (m_pid < 0) return -1;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    const auto deadline = steady_clock::now() + seconds(10);
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> StandIn::readLine(milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    for (;;) {
        const size_t newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return line;
        }
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0 || m_out < 0) return std::nullopt;
        pollfd p{m_out, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(m_out, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

std::optional<Json::Value> StandIn::nextRequest(milliseconds limit) {
    const auto line = readLine(limit);
    if (!line) return std::nullopt;
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(line->data(), line->data() + line->size(), &value, nullptr)) return std::nullopt;
    return value;
}

} // namespace service_test
