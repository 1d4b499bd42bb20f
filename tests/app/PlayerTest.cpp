/*
 * Runs short scripts through the real parser and Player against a small fake game on the headless
 * engine. Script text becomes commands, the player turns them into touches and questions to the
 * game, and the fake's listener records where the touches land. Trace lines collect in a string
 * stream, stamped with the runner's virtual clock. The tests then compare the return code, the
 * recorded touches and the trace text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "Player.h"
#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/headless/HeadlessRunner.h"

using namespace morvanlit;

namespace {

// A scene with one picture and a layer that notes where taps land; the "game" around it answers the
// player's questions from a few fields.
class FakeGame : public PlayerGame {
public:
    bool launch(engine::HeadlessRunner&) override {
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer, 0, 1);
        auto* picture = engine::Sprite::create("images/test/target.png");
        // The tap test expects a touch at exactly this point.
        picture->setPosition(200, 300);
        layer->addChild(picture);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            downs.push_back(t->getLocation());
            // Claims the touch, so that the matching end is delivered to onTouchEnded as well.
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++ups; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    std::string sceneName(engine::Scene* scene) override { return scene ? "TestScene" : ""; }
    int screenCode() override { return screen; }
    // Fills in the box position on every call, ready or not; only the return value says whether a
    // tap is wanted. With readyAfterFrames at 0 the answer is yes from the start.
    bool dialogueWaitingForTap(engine::Vec2& at) override {
        at = engine::Vec2(360, 150);
        return engine::Director::getInstance()->getTotalFrames() >= readyAfterFrames;
    }
    bool typeText(const std::string& text) override {
        typed += text;
        return true;
    }
    bool pressEnter() override { return false; }
    // Reports that there was no alert to answer, which the "alert done" row of the failure test
    // depends on.
    bool answerAlert(bool) override { return false; }
    // Moves the screen code from 1001 to 1002, which shows up as a "screen 1002" trace line, and
    // only then runs the test's own hook.
    void hostStart() override {
        screen = 1002;
        if (onHostStart)
            onHostStart();
    }

    std::vector<engine::Vec2> downs;
    int ups = 0;
    int screen = 1001;
    unsigned long readyAfterFrames = 0;
    std::string typed;
    std::function<void()> onHostStart;
};

class PlayerTest : public ::testing::Test {
protected:
    // Parses and runs a script, returning the player's result: 0 for success, 1 for a failed step.
    // The parse check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    int play(const std::string& script) {
        std::istringstream in(script);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(parseScript(in, commands, error)) << error;
        return player.run(commands);
    }
    std::string traced() const { return out.str(); }

    // Members are built in the order they are declared, so runner, game, out and trace have to
    // stand above the player that is built from them.
    engine::HeadlessRunner runner;
    FakeGame game;
    std::ostringstream out;
    // The clock is passed as a function, so a line can carry the time at which it is written.
    Trace trace{out, [this] { return runner.getTime(); }};
    Player player{runner, game, trace};

    // The fatal checks keep a test body from running on an engine or a game that did not start.
    void SetUp() override {
        ASSERT_TRUE(runner.isReady());
        ASSERT_TRUE(game.launch(runner));
    }
};

} // namespace

TEST_F(PlayerTest, TapsThePictureItNamesAtItsCentre) {
    EXPECT_EQ(play("wait 0.1\ntapimage images/test/target.png\n"), 0) << traced();
    ASSERT_EQ(game.downs.size(), 1u);
    EXPECT_FLOAT_EQ(game.downs[0].x, 200);
    EXPECT_FLOAT_EQ(game.downs[0].y, 300);
    EXPECT_EQ(game.ups, 1);
    EXPECT_NE(traced().find("scene TestScene"), std::string::npos);
}

TEST_F(PlayerTest, WaitsOnTheVirtualClockAndTracesWithItsTime) {
    EXPECT_EQ(play("wait 1.5\nhost start\n"), 0);
    // One more frame passes after the wait, so the clock ends a step beyond 1.5, while the screen
    // change below is still stamped 1.500.
    EXPECT_NEAR(runner.getTime(), 1.5 + runner.getStep(), 1e-6);
    EXPECT_NE(traced().find("screen 1001"), std::string::npos);
    EXPECT_NE(traced().find("t=1.500 screen 1002"), std::string::npos) << traced();
}

TEST_F(PlayerTest, FailingStepsEndTheRunWithOneErrorLine) {
    const struct {
        const char* script;
        const char* why;
    } cases[] = {
        {"tapimage images/test/missing.png\n", "no shown image"},
        {"taplabel 없는 글\n", "no shown label"},
        {"until scene GameScene1 0.5\n", "did not come"},
        {"until trace music 0.2\n", "no trace line"},
        {"alert done\n", "no alert is open"},
        {"up 1 1\n", "no finger is down"},
    };
    for (const auto& c : cases) {
        // Empties the trace, or the error line of an earlier row could satisfy the checks for this
        // one.
        out.str("");
        EXPECT_EQ(play(c.script), 1) << c.script;
        EXPECT_NE(traced().find("error line 1: "), std::string::npos) << traced();
        EXPECT_NE(traced().find(c.why), std::string::npos) << traced();
    }
}

TEST_F(PlayerTest, ReadWaitsForTheBoxThenTapsIt) {
    // Counted from the current total, because the director is a singleton and its frame count need
    // not start at zero in this test.
    game.readyAfterFrames = engine::Director::getInstance()->getTotalFrames() + 30;
    EXPECT_EQ(play("read\n"), 0) << traced();
    ASSERT_EQ(game.downs.size(), 1u);
    EXPECT_FLOAT_EQ(game.downs[0].y, 150);
    // Thirty frames of about 1/60 second make 0.5; the small allowance covers rounding in the
    // summed steps.
    EXPECT_GE(runner.getTime(), 0.5 - 1e-6);
}

TEST_F(PlayerTest, UntilTraceSeesALineTheStepBeforeWrote) {
    // The last word is the limit of 1 second, so the text looked for is "screen 1002", which was
    // written before the until step began.
    EXPECT_EQ(play("host start\nuntil trace screen 1002 1\n"), 0) << traced();
}

TEST_F(PlayerTest, LinesTracedByBackgroundWorkLandBeforeTheNextFrameWithItsTime) {
    // The job begins inside a frame, traces at once from its own thread, and is still busy when the frame ends.
    game.onHostStart = [this] {
        engine::MainThreadQueue::instance().post([this] {
            engine::BackgroundWork::instance().run(
                "traced job",
                [this] {
                    trace.event("log", "from the worker");
                    // This sleep takes real time while the script's clock is virtual, so the
                    // result line gets the same stamp only if the player waits for the job before
                    // the next frame.
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                },
                [this] { trace.event("log", "its result"); });
        });
    };
    EXPECT_EQ(play("host start\nwait 0.05\n"), 0) << traced();
    // One step of 1/60 second prints as 0.017. Both log lines must carry it, the worker's own line
    // before the result.
    const std::string expected = "t=0.000 screen 1002\nt=0.017 log from the worker\nt=0.017 log its result\n";
    EXPECT_NE(traced().find(expected), std::string::npos) << traced();
}
