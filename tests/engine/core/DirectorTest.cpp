// Scene changes: deferred replace, the fade's lifecycle order, aborting a fade, and the frame's drawing.

#include "StageFixture.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/TransitionFade.h"
#include "engine/actions/MoveBy.h"

using namespace engine;
using engine_test::LoggingScene;
using Log = std::vector<std::string>;

namespace {

// Drives the director through scene changes and checks what happens in which frame. LoggingScene
// and KeyLayer write to the fixture's log through a pointer; runA() puts scene A on stage and
// empties that log, after which a test requests a change, steps frames and compares the whole log,
// so a missing, extra or misplaced event fails. Other tests cover pausing and ending the loop, and
// use a recording renderer to check the drawing order and the fade's black overlay.
class DirectorTest : public engine_test::StageTest {
protected:
    // Starts over with scene A running and the log cleared.
    LoggingScene* runA() {
        // Tests with several cases call this once per case, so the reset has to clear away
        // whatever scene or fade the previous case left behind.
        director()->reset();
        auto* a = LoggingScene::create("A", &log);
        director()->runWithScene(a);
        // A scene enters only when a frame runs, so A's own entry is logged here and cleared with
        // the next line.
        frames(1);
        log.clear();
        return a;
    }
    Log log;
};

TEST_F(DirectorTest, PlainReplaceIsDeferredThenExitsBeforeEntering) {
    LoggingScene* a = runA();
    auto* b = LoggingScene::create("B", &log);
    a->schedule(
        [&](float) {
            director()->replaceScene(b);
            log.push_back("after replace"); // code after the call still runs in the old scene
        },
        "once");
    frames(1);
    // The request alone changes nothing: the callback finishes first, and the switch follows
    // within the same frame. Unlike in a fade, A has left before B enters.
    EXPECT_EQ(log, (Log{"after replace", "A.exit", "B.enter", "B.finish"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(DirectorTest, TheLastReplaceOfAFrameWins) {
    runA();
    director()->replaceScene(LoggingScene::create("B", &log));
    director()->replaceScene(LoggingScene::create("C", &log));
    frames(1);
    // B leaves no trace in the log: a scene that is overtaken before the frame runs never enters.
    EXPECT_EQ(log, (Log{"A.exit", "C.enter", "C.finish"}));
}

TEST_F(DirectorTest, FadeEntersAtOnceAndFinishesAfterTheOutgoingSceneExits) {
    struct Case {
        float duration;
        // Frames the fade lasts after the one in which it enters: 2 s x 60 = 120. Even a fade of 0
        // s needs one more frame to finish.
        int frames;
    };
    for (const Case c : {Case{2.0f, 120}, Case{0.5f, 30}, Case{0.f, 1}}) {
        SCOPED_TRACE(c.duration);
        runA();
        auto* b = LoggingScene::create("B", &log);
        b->addChild(Layer::create(), 0, 7);
        director()->replaceScene(TransitionFade::create(c.duration, b));
        frames(1);
        EXPECT_EQ(log, (Log{"B.enter"}));
        EXPECT_TRUE(director()->isInTransition());
        // During the fade the running scene is the transition itself, so code that looks up a
        // layer by tag through the running scene gets null until B takes over.
        EXPECT_NE(director()->getRunningScene(), b);
        EXPECT_EQ(director()->getRunningScene()->getChildByTag(7), nullptr) << "lookups fail during the fade";
        // For the 0 s case this steps no frames, and B has still not finished entering.
        frames(c.frames - 1);
        EXPECT_EQ(log, (Log{"B.enter"}));
        frames(1);
        EXPECT_EQ(log, (Log{"B.enter", "A.exit", "B.finish"}));
        EXPECT_EQ(director()->getRunningScene(), b);
        EXPECT_NE(b->getChildByTag(7), nullptr);
    }
}

TEST_F(DirectorTest, TheOutgoingSceneKeepsRunningDuringTheFade) {
    LoggingScene* a = runA();
    Node* walker = Node::create();
    a->addChild(walker);
    walker->runAction(MoveBy::create(10.0f, Vec2(600, 0)));
    director()->replaceScene(TransitionFade::create(2.0f, LoggingScene::create("B", &log)));
    frames(60);
    // A has not exited yet, so its actions go on at 600 / 10 = 60 points per second under the
    // fade.
    EXPECT_NEAR(walker->getPositionX(), 60, 1e-2);
}

TEST_F(DirectorTest, ReplaceDuringAFadeAbortsIt) {
    for (const bool intoFade : {false, true}) {
        SCOPED_TRACE(intoFade ? "into another fade" : "plain");
        runA();
        director()->replaceScene(TransitionFade::create(2.0f, LoggingScene::create("B", &log)));
        frames(30);
        // Declared as Scene* so that both branches of the conditional below convert to one type;
        // LoggingScene* and TransitionFade* have none in common.
        Scene* c = LoggingScene::create("C", &log);
        director()->replaceScene(intoFade ? TransitionFade::create(2.0f, c) : c);
        frames(1);
        if (intoFade) {
            // Aborting makes both scenes of the old fade exit, the outgoing one first, before C
            // enters. B exits without ever having finished entering.
            EXPECT_EQ(log, (Log{"B.enter", "A.exit", "B.exit", "C.enter"}));
            frames(120);
            EXPECT_EQ(log, (Log{"B.enter", "A.exit", "B.exit", "C.enter", "C.finish"}));
        } else {
            EXPECT_EQ(log, (Log{"B.enter", "A.exit", "B.exit", "C.enter", "C.finish"}));
        }
        EXPECT_EQ(director()->getRunningScene(), c);
        // The aborted fade had 91 frames left, so 200 are enough for a late B.finish to show up if
        // the old transition were still being stepped.
        frames(200);
        EXPECT_EQ(std::count(log.begin(), log.end(), "B.finish"), 0);
    }
}

// A layer that records the back key under a name.
class KeyLayer : public Layer {
public:
    // The name and log are set after init has run, so init cannot use them. The log is borrowed
    // and must outlive the layer.
    static KeyLayer* create(const std::string& name, Log* log) {
        auto* layer = createWithInit<KeyLayer>();
        layer->m_name = name;
        layer->m_log = log;
        return layer;
    }
    void onEnter() override {
        Layer::onEnter();
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode code, Event*) {
            if (code == KeyCode::Back)
                m_log->push_back(m_name + " back");
        };
        // Tied to this layer in the scene graph rather than given a fixed priority, so whether a
        // key arrives depends on the layer's scene.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }

private:
    std::string m_name;
    Log* m_log = nullptr;
};

TEST_F(DirectorTest, KeysDuringAFadeReachOnlyTheIncomingScene) {
    LoggingScene* a = runA();
    a->addChild(KeyLayer::create("A", &log));
    auto* b = LoggingScene::create("B", &log);
    b->addChild(KeyLayer::create("B", &log));
    director()->replaceScene(TransitionFade::create(2.0f, b));
    frames(10);
    // Drops the B.enter from the start of the fade, leaving only what the keys cause.
    log.clear();
    // Press and release are queued and delivered by the next frame. The layers record the release
    // alone, hence one entry and not two.
    director()->getEventDispatcher()->queueKey(static_cast<int>(KeyCode::Back), true);
    director()->getEventDispatcher()->queueKey(static_cast<int>(KeyCode::Back), false);
    frames(1);
    EXPECT_EQ(log, (Log{"B back"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndResumesWithoutATimeJump) {
    Node* node = Node::create();
    layer()->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(10);
    director()->stopAnimation();
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    director()->startAnimation();
    frames(1, 5.0f); // the backend's clock jumped while in the background
    // The first frame after resuming has its time discarded. Counting the 5 s would have finished
    // the one-second move and left the node at 60.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 11, 1e-3);
}

TEST_F(DirectorTest, EndStopsTheLoopAndCallsTheBackendHook) {
    int hooked = 0;
    director()->setEndHook([&] { ++hooked; });
    Node* node = Node::create();
    layer()->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director()->end();
    frames(10);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(hooked, 1);
    // end() came before the first frame, so the move never started, and ten more frames did not
    // call the hook again.
    EXPECT_EQ(node->getPositionX(), 0);
    // The hook refers to the local counter, so it must be removed before the test returns.
    director()->setEndHook(nullptr);
}

// Records what a frame draws.
class RecordingRenderer : public Renderer {
public:
    void beginFrame() override { calls.push_back("begin"); }
    void drawTexture(const Texture&, const Rect&, const Size&, const AffineTransform&, const Color4B&, bool,
                     bool) override {}
    void fillRect(const Size& quad, const AffineTransform& toDesign, const Color4B& color) override {
        // The red value serves as the name of a layer, so the order of the calls shows the order
        // of drawing.
        calls.push_back("fill " + std::to_string(color.r) + " a" + std::to_string(color.a));
        // Maps the quad's own origin into design space, which is where its bottom-left corner
        // lands.
        origins.push_back(toDesign.apply(Vec2::ZERO));
        sizes.push_back(quad);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override { calls.push_back("end"); }
    std::vector<std::string> calls;
    std::vector<Vec2> origins;
    std::vector<Size> sizes;
};

TEST_F(DirectorTest, DrawingFollowsZOrderAndTheFadeOverlay) {
    RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    auto* back = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    back->setPosition(100, 200);
    back->addChild(LayerColor::create(Color4B(2, 0, 0, 255), 5, 5), -1);
    back->addChild(LayerColor::create(Color4B(3, 0, 0, 128), 5, 5), 0);
    auto* hidden = LayerColor::create(Color4B(4, 0, 0, 255));
    hidden->setVisible(false);
    layer()->addChild(hidden);
    layer()->addChild(back);
    frames(1);
    // The child at z -1 is drawn before its parent and the one at 0 after it; the hidden layer is
    // skipped altogether.
    EXPECT_EQ(renderer.calls, (Log{"begin", "fill 2 a255", "fill 1 a255", "fill 3 a128", "end"}));
    // Only fills add an origin, so index 1 is the second fill, the parent, although its call is
    // third in the list.
    EXPECT_EQ(renderer.origins[1], Vec2(100, 200)) << "a colour layer sits by its bottom-left corner";

    // Half way through the first half of a 2 s fade: the old scene under black at half strength.
    director()->replaceScene(TransitionFade::create(2.0f, LoggingScene::create("B", &log)));
    frames(1);
    renderer.calls.clear();
    frames(30);
    renderer.calls.clear();
    frames(1);
    EXPECT_EQ(renderer.calls.back(), "end");
    // The overlay is the last fill before "end", so it lies over the scene. 255 x 31 / 60 = 131.75
    // is rounded to 132, not cut to 131.
    EXPECT_EQ(renderer.calls[renderer.calls.size() - 2], "fill 0 a132"); // 255 x (31/60) / 1 s
    EXPECT_EQ(renderer.sizes.back(), Size(720, 1280));
    // The renderer lives on this test's stack, so the director must let go of it before the test
    // returns.
    director()->setRenderer(nullptr);
}

} // namespace
