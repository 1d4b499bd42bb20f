#pragma once
// What the launch and menu tests share: a headless session with the game's store in a data directory, a fresh
// environment and reply stores, a host of C++ handlers that answers like the real one (later, never inside the
// call) and records every call, the stand-in service as a child process, and the HTTP traffic as it goes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "StandInProcess.h"
#include "engine/platform/NativeHostBridge.h"
#include "toolkit/TQEnvironment.h"

namespace scene_test {

/// One alert the game asked the host for.
struct Alert {
    std::string title;
    std::string message;
    std::string ok;
    std::string cancel;
    int tag = 0;
};

/// A host activity made of C++ handlers: the permission step answers with the start callback on the next frame,
/// the initialisation check and the version are what the test sets, alerts stay open until the test answers.
class ScriptedHost {
public:
    ScriptedHost();
    ~ScriptedHost();

    /// What the initialisation check answers.
    bool initOk = true;
    /// What the version getter answers.
    std::string version = "1";
    /// The package name the host reports.
    std::string packageName = "net.morvanlit.game";

    /// Every call so far as "Method arg|arg", in order.
    const std::vector<std::string>& calls() const { return m_calls; }
    /// How many calls went to method.
    int count(const std::string& method) const;
    /// The alerts asked for, in order.
    const std::vector<Alert>& alerts() const { return m_alerts; }
    /// Forgets the calls and alerts so far.
    void clear();

private:
    void record(const std::string& method, const std::vector<engine::JavaValue>& args);

    std::shared_ptr<engine::NativeHostBridge> m_bridge;
    std::vector<std::string> m_calls;
    std::vector<Alert> m_alerts;
};

/// The stand-in service on a free loopback port (the shared test helper).
using StandIn = support::StandInProcess;

/// The path of a service URL after the base ("Apps/AppsNum.jsp").
std::string servicePath(const std::string& url);

/// The six launch request paths, in chain order.
extern const std::vector<std::string> kChainPaths;

/// A headless session with the game's store, a fresh environment, empty reply stores and recorded traffic.
class SceneTest : public harness::HarnessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Steps frames until done() holds; false when it still does not after limit of wall time (the service
    /// answers in real time while the game runs on the virtual clock).
    bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15));
    /// Closes and opens the key-value store on the same directory, as a new launch of the app does, and makes
    /// the environment forget what the last process knew.
    void relaunch();

    TQEnvironment* environment() { return TQEnvironment::getInstance(); }
    /// The node of the running scene tagged tag, cast to T (null when missing or of another type).
    template <class T> T* layer(int tag) { return dynamic_cast<T*>(h().find({tag})); }
    /// The design-space centre of node.
    static engine::Vec2 centreOf(const engine::Node* node);

    /// Service paths of the requests sent so far, in order.
    std::vector<std::string> sent;
    /// How many replies were handed over so far.
    int replies = 0;
    /// Called for each reply as it is handed over, before the game hears it (main thread).
    std::function<void(int replyNumber)> onReply;
    /// The host of this test.
    std::unique_ptr<ScriptedHost> host;
};

} // namespace scene_test
