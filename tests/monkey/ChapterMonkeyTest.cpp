// A seeded monkey in every chapter: random taps (half of them on the dialogue box, so the story moves on), drags,
// cancelled touches, the back key, tilts and answers to whatever alert is open, for a few simulated minutes a
// chapter. Nothing may crash or trip the sanitizers, and the back key never ends the game from inside a chapter:
// it may take the player to the main menu, after which the monkey starts the chapter again.
//
// MORVANLIT_MONKEY_MINUTES (default 3) sets the simulated minutes a chapter, MORVANLIT_MONKEY_SEED (default 1)
// the seed; `scripts/monkey MINUTES [SEED]` runs the long form under the sanitizers.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQNatives.h"

using namespace game_test;

namespace {

const int kBackKey = 6;
// Screen codes from the first chapter to the endings: the back key never ends the game on these.
const int kFirstChapterCode = 1;
const int kLastStoryCode = 20;

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

class ChapterMonkey : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        m_host.answerAllVoid();
        m_host.answerVoid("JniShowAdBanner", "(Z)V");
        m_host.answerVoid("JniShowAndroidMarket", "(Ljava/lang/String;)V");
        m_host.answerBool("JniAndroidInit", true);
        m_host.answerString("JniGetPackageName", "net.morvanlit.game");
        m_host.answerString("JniGetVersion", "1");
    }

    void startChapter(int chapter) {
        environment()->nickName = "원숭이";
        store()->setIntegerForKey("UDKey_GAME_STAGE", chapter - 1);
        h().run(chapterScene(chapter));
        ++m_starts;
    }

    engine::Vec2 anywhere() {
        return {std::uniform_real_distribution<float>(0, 720)(m_random),
                std::uniform_real_distribution<float>(0, 1280)(m_random)};
    }
    // The dialogue box and the strip under it fill the bottom of the screen.
    engine::Vec2 inTheBox() {
        return {std::uniform_real_distribution<float>(20, 700)(m_random),
                std::uniform_real_distribution<float>(20, 380)(m_random)};
    }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(m_random); }

    void drag(bool cancelled) {
        engine::Vec2 at = anywhere();
        h().down(at);
        for (int step = upTo(8); step >= 0; --step) {
            at += engine::Vec2(std::uniform_real_distribution<float>(-120, 120)(m_random),
                               std::uniform_real_distribution<float>(-120, 120)(m_random));
            h().move(at);
            h().frames(upTo(3));
        }
        if (cancelled)
            h().cancel();
        else
            h().up(at);
    }

    // The newest alert the game raised that has no answer yet, answered either way; now and then, with none open,
    // a late or doubled answer as a slow host might send one.
    void answerAlert() {
        const std::vector<std::string>& calls = m_host.calls();
        for (; m_seenCalls < calls.size(); ++m_seenCalls) {
            const std::string& call = calls[m_seenCalls];
            if (call.rfind("JniShowAlertDialog ", 0) == 0)
                m_openAlert = std::atoi(call.substr(call.rfind('|') + 1).c_str());
        }
        if (!m_openAlert && upTo(3) == 0)
            m_openAlert = upTo(12) - 2;
        if (!m_openAlert)
            return;
        const int tag = *m_openAlert;
        m_openAlert.reset();
        if (upTo(1))
            NativeJniAlertDialogDone(tag);
        else
            NativeJniAlertDialogCancel(tag);
        h().frames(1);
    }

    bool inStory() const {
        const int code = TQEnvironment::getInstance()->getCurSceneScreen();
        return code >= kFirstChapterCode && code <= kLastStoryCode;
    }

    void pressBack() {
        const bool fromStory = inStory();
        const int exitsBefore = m_host.count("JniAppExit");
        h().key(kBackKey);
        if (fromStory) {
            ASSERT_EQ(m_host.count("JniAppExit"), exitsBefore) << "the back key ended the game from a chapter";
            ASSERT_FALSE(director()->isEnded());
            ASSERT_NE(director()->getRunningScene(), nullptr);
            ++m_backsInStory;
        }
    }

    RecordingHost m_host;
    std::mt19937 m_random;
    size_t m_seenCalls = 0;
    std::optional<int> m_openAlert;
    int m_starts = 0;
    int m_backsInStory = 0;
    int m_furthest = 0;
};

TEST_P(ChapterMonkey, NothingCrashesAndTheBackKeyNeverEndsTheGame) {
    const int chapter = GetParam();
    const double minutes = envNumber("MORVANLIT_MONKEY_MINUTES", 3);
    const auto seed = static_cast<unsigned>(envNumber("MORVANLIT_MONKEY_SEED", 1));
    SCOPED_TRACE("MORVANLIT_MONKEY_SEED=" + std::to_string(seed) + " chapter " + std::to_string(chapter));
    m_random.seed(seed * 1000 + static_cast<unsigned>(chapter));
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(seed * 1000 + chapter));
    // Both sides of the fork on the third wish get their share.
    store()->setBoolForKey("UDKey_GAME_THANOS", upTo(1) == 1);
    startChapter(chapter);

    const double end = h().time() + minutes * 60;
    while (h().time() < end) {
        if (!inStory()) {
            // The back key or the story's end left the chapters; the monkey plays on in the chapter it was given.
            h().frames(upTo(30));
            startChapter(chapter);
        }
        m_furthest = std::max(m_furthest, TQEnvironment::getInstance()->getCurSceneScreen());
        const double roll = upTo(999) / 10.0;
        if (roll < 30)
            h().tap(inTheBox());
        else if (roll < 55)
            h().tap(anywhere());
        else if (roll < 65)
            drag(false);
        else if (roll < 70)
            drag(true);
        else if (roll < 70.5)
            pressBack();
        else if (roll < 80)
            h().tilt(std::uniform_real_distribution<double>(-2, 2)(m_random),
                     std::uniform_real_distribution<double>(-2, 2)(m_random),
                     std::uniform_real_distribution<double>(-2, 2)(m_random));
        else if (roll < 88)
            answerAlert();
        if (HasFatalFailure())
            return;
        h().frames(upTo(roll < 88 ? 20 : 90));
    }
    h().seconds(2);
    EXPECT_NE(director()->getRunningScene(), nullptr);
    std::ostringstream summary;
    summary << "chapter " << chapter << ": " << minutes << " simulated minutes, " << m_starts << " starts, "
            << m_backsInStory << " back keys inside the story, screen " << m_furthest << " reached, "
            << m_host.calls().size() << " host calls";
    std::cout << summary.str() << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, ChapterMonkey, ::testing::Range(1, 19),
                         [](const auto& testInfo) { return "chapter" + std::to_string(testInfo.param); });

} // namespace
