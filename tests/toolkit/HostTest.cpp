// The environment's side of the host: alerts and whose answer reaches whom, the cached getters, the
// initialisation check, and the start callback.

#include <cctype>

#include "GameFixture.h"
#include "scenes/MainScene.h"
#include "toolkit/TQNatives.h"

using namespace game_test;

namespace {

const char* const kAlertSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

// An alert's owner as the launch scenes are: it hears answers, and lets go of the environment when it goes.
struct Receiver final : TQEnvironmentAlertDelegate {
    std::vector<std::string> heard;
    ~Receiver() {
        if (TQEnvironment::getInstance()->alertDelegate == this)
            TQEnvironment::getInstance()->alertDelegate = nullptr;
    }
    void onTQEnvironmentAlertDone(int tag) override { heard.push_back("done " + std::to_string(tag)); }
    void onTQEnvironmentAlertCancel(int tag) override { heard.push_back("cancel " + std::to_string(tag)); }
};

TEST_F(GameTest, AlertTextsReachTheHostUnchanged) {
    RecordingHost host;
    host.answerVoid("JniShowAlertDialog", kAlertSignature);
    Receiver receiver;

    environment()->showAlertView("공지 😀", "", "확인", "", -1, &receiver);

    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0], "JniShowAlertDialog 공지 😀||확인||-1");
}

TEST_F(GameTest, TheLatestAlertsDelegateHearsEveryAnswer) {
    RecordingHost host;
    host.answerVoid("JniShowAlertDialog", kAlertSignature);
    Receiver first, second;

    environment()->showAlertView("a", "b", "c", "d", 1, &first);
    environment()->showAlertView("e", "f", "g", "h", 2, &second);
    NativeJniAlertDialogDone(1);
    NativeJniAlertDialogCancel(2);
    environment()->onTQEnvironmentIOSAlertDone(1);

    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard, (std::vector<std::string>{"done 1", "cancel 2", "done 1"}));
}

TEST_F(GameTest, AnAnswerAfterItsReceiverIsGoneReachesNoOne) {
    RecordingHost host;
    host.answerVoid("JniShowAlertDialog", kAlertSignature);
    Receiver bystander;
    {
        Receiver owner;
        environment()->showAlertView("a", "b", "c", "d", 3, &owner);
    }
    EXPECT_EQ(environment()->alertDelegate, nullptr);

    NativeJniAlertDialogDone(3);
    NativeJniAlertDialogCancel(3);
    environment()->onTQEnvironmentIOSAlertCancel(3);

    EXPECT_TRUE(bystander.heard.empty());
}

TEST_F(GameTest, AnAlertWithoutAHostMethodStillKeepsItsDelegate) {
    RecordingHost host;
    Receiver receiver;
    environment()->showAlertView("a", "b", "c", "d", 4, &receiver);
    NativeJniAlertDialogDone(4);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"done 4"}));
}

// What the host can say to a getter, and what the game does with it.
enum class HostAnswer { Missing, Empty, Text };

struct GetterRow {
    const char* method;
    std::string (TQEnvironment::*getter)();
};

const GetterRow kGetters[] = {
    {"JniGetPackageName", &TQEnvironment::getPackageName},
    {"JniGetVersion", &TQEnvironment::getVersion},
    {"JniGetMemberID", &TQEnvironment::getMemberID},
};

class CachedGetter : public GameTest, public ::testing::WithParamInterface<GetterRow> {};

TEST_P(CachedGetter, AsksUntilTheHostHasAnAnswerThenKeepsIt) {
    const GetterRow& row = GetParam();
    RecordingHost host;
    TQEnvironment* env = environment();

    // No such method: nothing, and nothing to remember.
    EXPECT_EQ((env->*row.getter)(), "");
    EXPECT_EQ((env->*row.getter)(), "");

    // An empty answer is no answer: the host is asked every time.
    host.answerString(row.method, "");
    EXPECT_EQ((env->*row.getter)(), "");
    EXPECT_EQ((env->*row.getter)(), "");
    EXPECT_EQ(host.count(row.method), 2);

    // The first real answer is kept; the host is not asked again, even when it would say something else.
    host.answerString(row.method, "1 ✈ 😀");
    EXPECT_EQ((env->*row.getter)(), "1 ✈ 😀");
    host.answerString(row.method, "2");
    EXPECT_EQ((env->*row.getter)(), "1 ✈ 😀");
    EXPECT_EQ(host.count(row.method), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryGetter, CachedGetter, ::testing::ValuesIn(kGetters),
                         [](const auto& testInfo) { return std::string(testInfo.param.method); });

TEST_F(GameTest, TheInitialisationCheckIsFalseWithoutTheHostsMethod) {
    RecordingHost host;
    EXPECT_FALSE(environment()->JniAndroidInit());
    host.answerBool("JniAndroidInit", true);
    EXPECT_TRUE(environment()->JniAndroidInit());
    host.answerBool("JniAndroidInit", false);
    EXPECT_FALSE(environment()->JniAndroidInit());
}

TEST_F(GameTest, HostCallsWithArgumentsCarryThem) {
    RecordingHost host;
    host.answerVoid("JniShowAdBanner", "(Z)V");
    host.answerVoid("JniShowAndroidMarket", "(Ljava/lang/String;)V");
    environment()->JniShowAdBanner(true);
    environment()->JniShowAndroidMarket("net.morvanlit.game");
    environment()->JniShowAndroidMarketLinkUrl("http://127.0.0.1/"); // missing: skipped
    EXPECT_EQ(host.calls(),
              (std::vector<std::string>{"JniShowAdBanner true", "JniShowAndroidMarket net.morvanlit.game"}));
}

// The start callback looks for the intro layer by its tag in the running scene; anywhere else it does nothing.
TEST_F(GameTest, TheStartCallbackWithoutAnIntroOnStageDoesNothing) {
    RecordingHost host;
    host.answerAllVoid();
    environment()->isStartPopupShown = true;

    NativeJniStart(); // no scene yet
    h().run(MainScene::createScene());
    engine::Scene* menu = h().scene();
    NativeJniStart();
    h().frames(1);
    EXPECT_EQ(h().scene(), menu);
    EXPECT_EQ(host.count("JniAndroidInit"), 0);
}

} // namespace
