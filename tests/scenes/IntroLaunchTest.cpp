// The launch against the stand-in service: the reveal, the six requests strictly in turn under a bar that fills in
// sixths, the main menu at the end; a failure at any step gives the retry-or-quit alert and retry starts over at the
// host's check; the forced-update check; the posted check never reaches an intro that is gone.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "GameTestSupport.h"
#include "SceneTestSupport.h"
#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/headless/RecordingAudioDevice.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/UserDefault.h"
#include "scenes/IntroScene.h"
#include "scenes/MainScene.h"
#include "service/MemberInfo.h"
#include "service/ServiceSettings.h"
#include "toolkit/TQNatives.h"

using namespace scene_test;

namespace {

// The lookups search the running scene anew on each call, so their answers follow a scene change:
// once the menu has replaced the intro, intro() and bar() give null, barPercent() gives -1 and
// spinnerShown() gives false.
class IntroTest : public SceneTest {
protected:
    void useService(const std::string& baseUrl) {
        std::string error;
        ASSERT_TRUE(ServiceSettings::setBaseUrl(baseUrl, error)) << error;
    }
    IntroScene* intro() { return layer<IntroScene>(INTRO_LAYER_TAG); }
    engine::ProgressTimer* bar() {
        IntroScene* layer = intro();
        if (!layer)
            return nullptr;
        for (engine::Node* child : layer->getChildren())
            if (auto* timer = dynamic_cast<engine::ProgressTimer*>(child))
                return timer;
        return nullptr;
    }
    // -1 stands for no bar, so a missing bar can't pass for one at 0; the cast drops the fraction
    // of the percentage.
    int barPercent() { return bar() ? static_cast<int>(bar()->getPercentage()) : -1; }
    bool spinnerShown() {
        IntroScene* layer = intro();
        for (engine::Node* child : layer ? layer->getChildren() : engine::Vector<engine::Node*>())
            if (harness::Harness::state(child).texturePath == "images/progress_img.png")
                return child->isVisible();
        return false;
    }
    bool menuUp() { return layer<MainScene>(MAIN_LAYER_TAG) != nullptr; }
    // Runs the intro through its reveal; the scripted host then starts the chain on the next frame.
    void launch() {
        h().run(IntroScene::createScene());
        h().seconds(3.0);
    }
};

TEST_F(IntroTest, TheSixRequestsRunInTurnUnderABarInSixthsAndEndAtTheMainMenu) {
    StandIn service;
    ASSERT_FALSE(service.baseUrl().empty());
    useService(service.baseUrl());

    std::vector<int> sentWhenReplied;
    onReply = [&](int) { sentWhenReplied.push_back(static_cast<int>(sent.size())); };

    h().run(IntroScene::createScene());
    h().seconds(2.95);
    EXPECT_EQ(host->count("JniAndroid_M_Authority"), 0) << "the host is asked only once the intro picture is up";
    // Each reply comes in the frame after its request, so the bar is watched frame by frame from its first one.
    std::vector<int> bars;
    auto watchBar = [&] {
        const int now = barPercent();
        if (now >= 0 && (bars.empty() || now != bars.back()))
            bars.push_back(now);
    };
    while (h().time() < 3.05 - 1e-9) {
        h().frames(1);
        watchBar();
    }
    EXPECT_EQ(host->count("JniAndroid_M_Authority"), 1);

    ASSERT_TRUE(until([&] {
        watchBar();
        return menuUp();
    })) << "the launch never reached the main menu";

    // The menu then downloads its pictures; the launch itself asked exactly the six.
    ASSERT_GE(sent.size(), kChainPaths.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 6), kChainPaths);
    EXPECT_EQ(bars, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));
    // Each reply came while its own request was the only one sent and unanswered.
    EXPECT_EQ(sentWhenReplied, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(host->count("JniAndroidInit"), 1);

    // The menu opens on what the service sent: its notice, its full-screen app and its two recommended apps.
    ASSERT_EQ(host->alerts().size(), 1u);
    EXPECT_EQ(host->alerts().front().tag, Start::ALERT_TAG_NOTICE);
    EXPECT_EQ(host->alerts().front().message, "로컬 서버에 연결되었습니다.");
    MainScene* main = layer<MainScene>(MAIN_LAYER_TAG);
    ASSERT_NE(main->startPopup, nullptr);
    ASSERT_NE(main->startPopup->fullScreenRecord, nullptr);
    EXPECT_EQ(main->startPopup->fullScreenRecord->PackageName, "com.example.racing");
    EXPECT_NE(main->appsList->getChildByTag(1), nullptr);
}

TEST(IntroBar, ShowsWholePercentsOfSixths) {
    // Fractions are dropped: 4 of 6 steps are 66.67 percent and show as 66. The table has seven
    // entries, for 0 to 6 steps, and must grow along with REQUEST_COUNT.
    const int expected[] = {0, 16, 33, 50, 66, 83, 100};
    for (int steps = 0; steps <= IntroScene::REQUEST_COUNT; ++steps)
        EXPECT_EQ(IntroScene::percentageForSteps(steps), expected[steps]) << steps << " steps";
}

// Refused comes from pointing the game at a port that takes no connection; the other two come from
// the service, told by an argument to spoil its answer for one path.
enum class Fault { Refused, NotJson, ResultZero };

struct FailRow {
    int step;
    Fault fault;
};

std::string faultName(Fault fault) {
    switch (fault) {
    case Fault::Refused:
        return "Refused";
    case Fault::NotJson:
        return "NotJson";
    case Fault::ResultZero:
        return "ResultZero";
    }
    return "";
}

class IntroFailure : public IntroTest, public ::testing::WithParamInterface<FailRow> {};

// For step 3 the run sends four requests, stops with the bar at 50 and shows the alert. After the
// retry a refused row reaches the menu, since the address is put back, while the other rows fail
// at the same step again, since the service keeps its fault.
TEST_P(IntroFailure, GivesTheRetryAlertAndRetryStartsOverAtTheHostCheck) {
    const FailRow row = GetParam();
    const std::string failingPath = kChainPaths[static_cast<size_t>(row.step)];
    std::vector<std::string> args;
    if (row.fault == Fault::NotJson)
        args = {"--fault", failingPath + "=notjson"};
    if (row.fault == Fault::ResultZero)
        args = {"--fault", failingPath + "=result0"};
    StandIn service(args);
    ASSERT_FALSE(service.baseUrl().empty());

    // A refused step: the service goes away just as the step before it is answered.
    const support::RefusingPort refusing;
    const std::string refused = refusing.baseUrl();
    if (row.fault == Fault::Refused) {
        // Step 0 has no reply before it, so the address is the refusing one from the start.
        // Otherwise the reply whose number equals the step switches it: for step 2 the second
        // reply does, and the third request is refused. The hook must run before that request is
        // sent.
        useService(row.step == 0 ? refused : service.baseUrl());
        onReply = [&](int replyNumber) {
            if (replyNumber == row.step)
                useService(refused);
        };
    } else {
        useService(service.baseUrl());
    }

    launch();
    ASSERT_TRUE(until([&] { return !host->alerts().empty(); })) << "no alert";
    const Alert& alert = host->alerts().front();
    EXPECT_EQ(alert.tag, IntroScene::ALERT_TAG_FAIL);
    EXPECT_EQ(alert.title, "오류");
    EXPECT_EQ(alert.message,
              "내 정보를 가져오는데 실패 하였습니다.\n인터넷 연결을 확인해 주세요.\n재시도 하시겠습니까?");
    EXPECT_EQ(alert.ok, "재시도");
    EXPECT_EQ(alert.cancel, "종료");
    EXPECT_EQ(sent.size(), static_cast<size_t>(row.step + 1)) << "nothing is asked after the failed step";
    EXPECT_EQ(sent.back(), failingPath);
    EXPECT_EQ(barPercent(), IntroScene::percentageForSteps(row.step)) << "the bar keeps its value under the alert";
    EXPECT_FALSE(spinnerShown());
    h().frames(5);
    EXPECT_FALSE(menuUp());

    // Retry: the bar empties and the chain starts again with the host's check and the first request.
    onReply = nullptr;
    // The hook is off by now, or it could send the retried chain to the refusing port again.
    useService(service.baseUrl());
    const size_t sentBefore = sent.size();
    // No frame runs between the press and the checks below, so the host check, the emptied bar,
    // the spinner and the first request must all come from within this call.
    NativeJniAlertDialogDone(IntroScene::ALERT_TAG_FAIL);
    EXPECT_EQ(host->count("JniAndroidInit"), 2);
    EXPECT_EQ(barPercent(), 0);
    EXPECT_TRUE(spinnerShown());
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back(), kChainPaths.front());

    if (row.fault == Fault::Refused) {
        ASSERT_TRUE(until([&] { return menuUp(); })) << "the retried launch never reached the menu";
        ASSERT_GE(sent.size(), sentBefore + kChainPaths.size());
        EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(sentBefore),
                                           sent.begin() + static_cast<long>(sentBefore + kChainPaths.size())),
                  kChainPaths);
    } else {
        ASSERT_TRUE(until([&] { return host->alerts().size() == 2; }));
        EXPECT_EQ(sent.back(), failingPath);
        EXPECT_EQ(sent.size(), sentBefore + static_cast<size_t>(row.step + 1));
    }
}

std::vector<FailRow> failRows() {
    std::vector<FailRow> rows;
    for (Fault fault : {Fault::Refused, Fault::NotJson, Fault::ResultZero})
        for (int step = 0; step < IntroScene::REQUEST_COUNT; ++step)
            rows.push_back({step, fault});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, IntroFailure, ::testing::ValuesIn(failRows()), [](const auto& testInfo) {
    return faultName(testInfo.param.fault) + "AtStep" + std::to_string(testInfo.param.step + 1);
});

TEST_F(IntroTest, AFailedHostCheckGivesTheAlertBeforeAnyRequestAndQuitEndsTheApp) {
    host->initOk = false;
    launch();
    h().frames(2);
    ASSERT_EQ(host->alerts().size(), 1u);
    EXPECT_EQ(host->alerts().front().tag, IntroScene::ALERT_TAG_FAIL);
    EXPECT_TRUE(sent.empty());

    NativeJniAlertDialogCancel(IntroScene::ALERT_TAG_FAIL);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_TRUE(sent.empty());
}

TEST_F(IntroTest, ASecondStartCallbackDoesNotStartASecondChain) {
    const support::RefusingPort refusing;
    // Nothing answers at this address, so the chain can't move on by itself and a second entry in
    // sent could come only from a second start.
    useService(refusing.baseUrl());
    launch();
    h().frames(1);
    ASSERT_EQ(sent.size(), 1u);
    NativeJniStart();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(host->count("JniAndroidInit"), 1);
}

struct UpdateRow {
    const char* name;
    int isUpdateDirect;
    int appVersion;
    const char* hostVersion;
    bool alert;
};

// The alert needs a demand other than 0 and a service version above the host's, compared as
// numbers: 5 against "12" gives none, though as text "5" sorts after "12". "12.3beta" counts as 12
// and an empty text as 0, so version 1 is already newer.
const UpdateRow kUpdateRows[] = {
    {"NoDemandWhateverTheVersions", 0, 99, "1", false},
    {"DemandWithTheSameVersion", 1, 1, "1", false},
    {"DemandWithANewerVersion", 1, 2, "1", true},
    {"DemandWithAnOlderVersion", 1, 5, "12", false},
    {"HostVersionReadByItsLeadingDigits", 1, 13, "12.3beta", true},
    {"HostVersionWithoutDigitsIsZero", 1, 1, "", true},
    {"AnyNonZeroDemandCounts", -1, 2, "1", true},
};

class UpdateCheck : public IntroTest, public ::testing::WithParamInterface<UpdateRow> {};

TEST_P(UpdateCheck, OpensTheMenuOrDemandsTheUpdate) {
    const UpdateRow& row = GetParam();
    host->version = row.hostVersion;
    h().run(IntroScene::createScene());
    // The values a reply would bring are set by hand and the check is called directly, so no
    // request is needed.
    MemberInfo::IsUpdateDirect = row.isUpdateDirect;
    MemberInfo::App_Version = row.appVersion;

    intro()->directUpdateCheck();
    h().frames(2);

    EXPECT_EQ(menuUp(), !row.alert);
    ASSERT_EQ(host->alerts().size(), row.alert ? 1u : 0u);
    if (row.alert) {
        const Alert& alert = host->alerts().front();
        EXPECT_EQ(alert.tag, IntroScene::ALERT_TAG_UPDATE);
        EXPECT_EQ(alert.title, "업데이트");
        EXPECT_EQ(alert.message, "최신버전으로 업데이트 해주세요.\n업데이트 후 이용이 가능합니다.");
        EXPECT_EQ(alert.ok, "업데이트");
        EXPECT_EQ(alert.cancel, "취소");
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, UpdateCheck, ::testing::ValuesIn(kUpdateRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class UpdateAnswer : public IntroTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UpdateAnswer, EndsTheAppAndOnlyUpdateOpensTheGamesOwnStorePage) {
    const bool update = GetParam();
    h().run(IntroScene::createScene());
    MemberInfo::IsUpdateDirect = 1;
    // Newer than the host's version 1, so the check must raise the alert, and at once: no frame
    // runs before it is looked for.
    MemberInfo::App_Version = 2;
    intro()->directUpdateCheck();
    ASSERT_EQ(host->alerts().size(), 1u);

    if (update)
        NativeJniAlertDialogDone(IntroScene::ALERT_TAG_UPDATE);
    else
        NativeJniAlertDialogCancel(IntroScene::ALERT_TAG_UPDATE);

    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(host->count("JniShowAndroidMarket net.morvanlit.game"), update ? 1 : 0);
    EXPECT_FALSE(menuUp());
}

INSTANTIATE_TEST_SUITE_P(BothButtons, UpdateAnswer, ::testing::Bool(),
                         [](const auto& testInfo) { return std::string(testInfo.param ? "Update" : "Cancel"); });

TEST_F(IntroTest, ThePostedCheckLeavesAloneTheSceneThatReplacedTheIntro) {
    h().run(IntroScene::createScene());
    engine::RefGuard<IntroScene> layer(intro());
    engine::Scene* other = engine::Scene::create();
    h().run(other);
    // The worker's check comes in the frame after it began, when another scene is already on stage.
    layer.get()->loadSound();
    h().frames(2);

    EXPECT_EQ(h().runner().getAudio().preloadedMusic().size(), 18u);
    EXPECT_EQ(h().scene(), other);
    EXPECT_FALSE(menuUp());
}

// Plays the launch from a fresh data directory for a fixed number of frames and writes down, frame by frame,
// what the game sent and heard and when the menu came, then what it asked of the sound output.
std::vector<std::string> launchTimeline(const std::string& baseUrl, std::chrono::milliseconds jobDelay) {
    engine::BackgroundWork::setTestDelay(jobDelay);
    std::vector<std::string> timeline;
    {
        harness::Harness h;
        EXPECT_TRUE(engine::UserDefault::getInstance()->init(h.writableDir()));
        TQEnvironment::releaseInstance();
        game_test::clearReplyStores();
        std::string error;
        EXPECT_TRUE(ServiceSettings::setBaseUrl(baseUrl, error)) << error;
        ScriptedHost host;
        auto note = [&](const std::string& what) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%.3f ", h.time());
            timeline.push_back(stamp + what);
        };
        engine::HttpClient::getInstance()->setTrafficObserver(
            {[&](const engine::HttpRequest& r) { note("sent " + servicePath(r.getUrl())); },
             [&](const engine::HttpResponse& r) {
                 note("reply " + servicePath(r.getHttpRequest()->getUrl()) + " " + std::to_string(r.getResponseCode()));
             }});
        h.run(IntroScene::createScene());
        bool menuSeen = false;
        for (int frame = 0; frame < 300; ++frame) {
            h.frames(1);
            if (!menuSeen && dynamic_cast<MainScene*>(h.find({MAIN_LAYER_TAG}))) {
                menuSeen = true;
                note("main menu");
            }
        }
        // The sound worker calls the sound output from its own thread, so its calls are taken in order, unstamped.
        EXPECT_TRUE(engine::BackgroundWork::instance().waitIdle(std::chrono::seconds(60)));
        for (const std::string& sound : h.runner().getAudio().events())
            timeline.push_back("sound " + sound);
        engine::HttpClient::getInstance()->setTrafficObserver({});
        engine::HttpClient::getInstance()->shutdown();
    }
    engine::BackgroundWork::setTestDelay(std::chrono::milliseconds(0));
    engine::UserDefault::getInstance()->close();
    TQEnvironment::releaseInstance();
    game_test::clearReplyStores();
    ServiceSettings::reset();
    return timeline;
}

// Every request, the sound preload and the pictures slowed on purpose: the launch still unfolds frame for frame as
// it does at full speed, so a loaded machine plays the same game as an idle one.
TEST(IntroTiming, TheLaunchUnfoldsInTheSameFramesWhenBackgroundWorkIsSlow) {
    StandIn service;
    ASSERT_FALSE(service.baseUrl().empty());
    const std::vector<std::string> quick = launchTimeline(service.baseUrl(), std::chrono::milliseconds(0));
    const std::vector<std::string> slow = launchTimeline(service.baseUrl(), std::chrono::milliseconds(40));

    auto has = [&](const std::string& text) {
        return std::any_of(quick.begin(), quick.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("reply AppsADS/AppsADSDialog.jsp 200"));
    EXPECT_TRUE(has("preload music sounds/sound_bgm_main.mp3"));
    EXPECT_TRUE(has("main menu"));
    EXPECT_TRUE(has("reply pictures/"));
    EXPECT_EQ(slow, quick);
}

} // namespace
