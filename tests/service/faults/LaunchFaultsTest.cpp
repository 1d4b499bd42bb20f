// The launch against a broken service: every fault the stand-in can play, at each of the six launch requests,
// and a service that cannot be reached, ends in the retry-or-quit alert with nothing asked after the failed
// request (or, for fields of the wrong types, in the menu on their defaults); a retry against a healthy service
// then reaches the main menu.

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/platform/HttpClient.h"
#include "scenes/IntroScene.h"
#include "scenes/MainScene.h"
#include "service/ServiceSettings.h"
#include "toolkit/TQNatives.h"

using namespace scene_test;
using namespace std::chrono_literals;

namespace {

struct FaultRow {
    const char* name;
    /// The stand-in's profile; empty for a service nobody listens for.
    const char* profile;
    /// The launch stops at the retry alert; otherwise it goes on to the menu.
    bool alert;
};

const FaultRow kFaults[] = {
    {"Refused", "", true},
    {"Status500", "500", true},
    {"NotJson", "notjson", true},
    {"NoResult", "noresult", true},
    {"ResultZero", "result0", true},
    {"ResultAsText", "resulttext", true},
    {"TopLevelArray", "array", true},
    {"Silent", "silent", true},
    // Every field but "result" of another type reads as its default: a handled reply, not a failure.
    {"WrongTypes", "wrongtypes", false},
};

struct Case {
    FaultRow fault;
    int step;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.fault.name << " at " << kChainPaths[static_cast<size_t>(c.step)];
}

class LaunchFaults : public SceneTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        engine::HttpClient::getInstance()->setTotalTimeout(m_totalTimeout);
        SceneTest::TearDown();
    }
    void useService(const std::string& baseUrl) {
        std::string error;
        ASSERT_TRUE(ServiceSettings::setBaseUrl(baseUrl, error)) << error;
    }
    bool menuUp() { return layer<MainScene>(MAIN_LAYER_TAG) != nullptr; }

    const std::chrono::milliseconds m_totalTimeout = engine::HttpClient::getInstance()->getTotalTimeout();
};

TEST_P(LaunchFaults, EndInTheRetryAlertAndARetryAgainstAHealthyServiceReachesTheMenu) {
    const Case c = GetParam();
    const std::string path = kChainPaths[static_cast<size_t>(c.step)];
    const bool refused = c.fault.profile[0] == '\0';
    const bool silent = std::string(c.fault.profile) == "silent";
    StandIn healthy;
    ASSERT_TRUE(healthy.started());
    StandIn faulty(refused ? std::vector<std::string>{}
                           : std::vector<std::string>{"--fault", path + "=" + c.fault.profile});
    ASSERT_TRUE(faulty.started());
    const support::RefusingPort nobody;

    // The requests before the failing one are answered by the faulty service's healthy paths. A refused
    // request is one the service went away for just as the one before it was answered; a silent one is given
    // up after a short client time-out, which only that request gets.
    auto beforeFailingRequest = [&] {
        if (refused)
            useService(nobody.baseUrl());
        if (silent)
            engine::HttpClient::getInstance()->setTotalTimeout(300ms);
    };
    useService(faulty.baseUrl());
    if (c.step == 0)
        beforeFailingRequest();
    onReply = [&](int replyNumber) {
        if (replyNumber == c.step)
            beforeFailingRequest();
    };

    h().run(IntroScene::createScene());
    h().seconds(3.0);
    if (!c.fault.alert) {
        ASSERT_TRUE(until([&] { return menuUp(); })) << "the launch never reached the menu";
        EXPECT_EQ(host->count("JniAndroidInit"), 1) << "no retry was needed";
        return;
    }
    ASSERT_TRUE(until([&] { return !host->alerts().empty(); }, 20s)) << "no alert";
    const Alert& alert = host->alerts().front();
    EXPECT_EQ(alert.tag, IntroScene::ALERT_TAG_FAIL);
    EXPECT_EQ(alert.ok, "재시도");
    EXPECT_EQ(alert.cancel, "종료");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), path) << "nothing is asked after the failed request";
    EXPECT_EQ(sent.size(), static_cast<size_t>(c.step + 1));
    h().frames(5);
    EXPECT_FALSE(menuUp());

    // Retry, with the service healthy again: the whole chain from the host's check, then the menu.
    onReply = nullptr;
    engine::HttpClient::getInstance()->setTotalTimeout(m_totalTimeout);
    useService(healthy.baseUrl());
    NativeJniAlertDialogDone(IntroScene::ALERT_TAG_FAIL);
    ASSERT_TRUE(until([&] { return menuUp(); })) << "the retried launch never reached the menu";
    EXPECT_EQ(host->count("JniAndroidInit"), 2);
    EXPECT_EQ(host->alerts().front().tag, IntroScene::ALERT_TAG_FAIL);
    for (size_t i = 1; i < host->alerts().size(); ++i)
        EXPECT_NE(host->alerts()[i].tag, IntroScene::ALERT_TAG_FAIL) << "a second retry alert";
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const FaultRow& fault : kFaults)
        for (int step = 0; step < IntroScene::REQUEST_COUNT; ++step)
            out.push_back({fault, step});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string path = kChainPaths[static_cast<size_t>(info.param.step)];
    std::string name;
    for (char ch : path.substr(path.rfind('/') + 1))
        if (ch == '.')
            break;
        else
            name += ch;
    return std::string(info.param.fault.name) + "At" + name;
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, LaunchFaults, ::testing::ValuesIn(cases()), caseName);

} // namespace
