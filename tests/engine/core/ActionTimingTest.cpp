// How actions move, turn, blink and time out, frame by frame at 60 frames per second.

#include <cmath>

#include "StageFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;
using engine_test::kFrame;

namespace {

// Steps actions on nodes a fixed number of frames at a time and compares position, rotation,
// scale, opacity or visibility with values worked out by hand. A typical test hangs a node on the
// fixture's layer, starts an action and advances the director, either with frames(n) or with
// framesUntilIdle(), which counts frames until the node has no action left. At the default step
// 0.4 s is 24 frames, so durations turn directly into frame counts. Tests that loop over cases
// call restage() after each one.
class ActionTimingTest : public engine_test::StageTest {};

// Frames until node has no action left (at most limit).
int framesUntilIdle(Node* node, int limit = 10000) {
    // The check follows the step, so an action that ends during frame 15 gives 15, and a node that
    // was idle from the start gives 1, not 0.
    for (int i = 1; i <= limit; ++i) {
        engine::Director::getInstance()->mainLoop(kFrame);
        if (node->getNumberOfRunningActions() == 0)
            return i;
    }
    // Callers compare with a positive frame count, so an action that never ends fails the test
    // here instead of hanging it.
    return -1;
}

TEST_F(ActionTimingTest, MovesAndJumpsAreIncrementalSoSteeringPersists) {
    struct Case {
        const char* name;
        // A factory, so the action is made only when its case runs; an object that nothing holds
        // would otherwise have to survive the frames of the earlier cases.
        std::function<Action*()> make;
        Vec2 end; // with 6 points of steering to the right in each of the last 59 frames
    };
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(1.0f, Vec2(0, 300)); }, Vec2(354, 300)},
        {"move to", [] { return MoveTo::create(1.0f, Vec2(0, 300)); }, Vec2(354, 300)},
        {"jump by", [] { return JumpBy::create(1.0f, Vec2(0, 0), 120, 2); }, Vec2(354, 0)},
        {"jump to", [] { return JumpTo::create(1.0f, Vec2(0, 50), 120, 1); }, Vec2(354, 50)},
        {"bezier to",
         [] {
             // The expected y of 40 is the third point, so that is where the curve ends; the first
             // two only bend it.
             return BezierTo::create(1.0f, BezierConfig{Vec2(0, 100), Vec2(0, 100), Vec2(0, 40)});
         },
         Vec2(354, 40)},
        {"two stacked moves",
         [] { return Spawn::create(MoveBy::create(1.0f, Vec2(0, 10)), MoveBy::create(0.5f, Vec2(0, -10))); },
         Vec2(354, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* hero = Node::create();
        layer()->addChild(hero);
        hero->runAction(c.make());
        // This frame already counts towards the one second, so 59 more finish the action. Steering
        // must wait until after it: a "to" action measures its delta while x is still 0 and so
        // adds nothing sideways later.
        frames(1); // the action starts (a "to" action fixes its delta now)
        for (int i = 0; i < 59; ++i) {
            hero->setPositionX(hero->getPositionX() + 6);
            frames(1);
        }
        EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
        // 59 frames x 6 points = 354. An action that wrote absolute positions worked out from its
        // start would pull x back to 0 and lose the steering.
        EXPECT_NEAR(hero->getPositionX(), c.end.x, 1e-3);
        EXPECT_NEAR(hero->getPositionY(), c.end.y, 1e-3);
        restage();
    }
}

TEST_F(ActionTimingTest, JumpFollowsItsArc) {
    Node* ball = Node::create();
    layer()->addChild(ball);
    ball->runAction(JumpBy::create(1.0f, Vec2(60, 0), 100, 1));
    frames(30); // half way: the top of the hop
    // The hop is a parabola: 4 x 100 x 0.5 x (1 - 0.5) = 100 at half time, while x has covered
    // half of its 60.
    EXPECT_NEAR(ball->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(ball->getPositionY(), 100, 1e-2);
}

TEST_F(ActionTimingTest, RotateToTakesTheShortWay) {
    struct Case {
        float start;
        float target;
        float turn; // the signed turn it makes
    };
    // The turn is the difference of the angles brought within half a circle: 350 to 10 is -340,
    // which becomes 20, and -90 to 180 is 270, which becomes -90.
    const Case cases[] = {{-360, -2, -2}, {350, 10, 20}, {10, 350, -20}, {720, 90, 90}, {-90, 180, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.target);
        Node* node = Node::create();
        layer()->addChild(node);
        node->setRotation(c.start);
        node->runAction(RotateTo::create(0.2f, c.target));
        // The action is expected to drop full turns from its starting angle, so a node at 720
        // counts on from 0; comparing with the raw start would be 720 off.
        const float from = std::fmod(c.start, 360.f);
        float previous = from;
        for (int i = 0; i < 12; ++i) {
            frames(1);
            const float now = node->getRotation();
            EXPECT_LE(std::fabs(now - from), std::fabs(c.turn) + 1e-3);
            // The product is negative only when a frame's step runs against the sign of the turn,
            // so one check serves both directions.
            EXPECT_GE((now - previous) * c.turn, -1e-3) << "turns back";
            previous = now;
        }
        // The end is measured from the start, not against the target: 350 to 10 stops at 370,
        // which is the same direction but a different number.
        EXPECT_NEAR(node->getRotation() - from, c.turn, 1e-3);
        restage();
    }
}

TEST_F(ActionTimingTest, RotateToAfterAFullTurnLeansInsteadOfSpinning) {
    Node* player = Node::create();
    layer()->addChild(player);
    player->runAction(Sequence::create(RotateBy::create(1.0f, -360), RotateTo::create(0.2f, -2)));
    frames(60);
    EXPECT_NEAR(std::fmod(player->getRotation(), 360.f), 0, 1e-3); // a full turn

    // A plain difference from -360 to -2 would be a spin of 358 degrees. Checking the range in
    // each of the 12 frames catches that, since its final angle would look right.
    for (int i = 0; i < 12; ++i) {
        frames(1);
        const float normalised = std::fmod(player->getRotation(), 360.f);
        EXPECT_GE(normalised, -2.001f);
        EXPECT_LE(normalised, 0.001f);
    }
    EXPECT_NEAR(std::fmod(player->getRotation(), 360.f), -2, 1e-3);
}

TEST_F(ActionTimingTest, WalkWobbleLastsRoundsTimesPointEightPlusTheSettle) {
    struct Case {
        unsigned rounds;
        float settle;
    };
    for (const Case c : {Case{1, 0.1f}, Case{2, 0.2f}, Case{3, 0.4f}, Case{5, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.rounds << " rounds, settle " << c.settle);
        Node* player = Node::create();
        layer()->addChild(player);
        auto* swing = Sequence::create(RotateTo::create(0.4f, -3), RotateTo::create(0.4f, 3));
        player->runAction(Sequence::create(Repeat::create(swing, c.rounds), RotateTo::create(c.settle, 0)));
        // For 3 rounds and a settle of 0.4 this is 2.8 s, or 168 frames. A single frame lost or
        // gained at a round's boundary would break the exact match; lround only absorbs
        // floating-point error.
        const int expected = static_cast<int>(std::lround((c.rounds * 0.8 + c.settle) * 60));
        EXPECT_EQ(framesUntilIdle(player), expected);
        // Compared with zero this leaves practically no tolerance, so the settle has to land on
        // its target exactly.
        EXPECT_FLOAT_EQ(player->getRotation(), 0.f);
        restage();
    }
}

TEST_F(ActionTimingTest, WobbleSwingsReachTheirAnglesAtTheRoundBoundaries) {
    Node* player = Node::create();
    layer()->addChild(player);
    auto* swing = Sequence::create(RotateTo::create(0.4f, -3), RotateTo::create(0.4f, 3));
    player->runAction(Repeat::create(swing, 2));
    frames(24);
    EXPECT_NEAR(player->getRotation(), -3, 1e-4);
    frames(24);
    EXPECT_NEAR(player->getRotation(), 3, 1e-4);
    // The second round has to take its start afresh, from 3. Reusing the first round's start of 0
    // would give -1.5 here.
    frames(12);
    EXPECT_NEAR(player->getRotation(), 0, 1e-3); // half way back to -3 in the second round
}

TEST_F(ActionTimingTest, BlinkRestoresTheVisibilityItFound) {
    for (const bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible ? "visible" : "hidden");
        Node* node = Node::create();
        layer()->addChild(node);
        node->setVisible(startVisible);
        node->runAction(Blink::create(1.0f, 4));
        bool sawShown = false, sawHidden = false;
        // Stops one frame short of the end, because the 60th frame finishes the blink and puts the
        // visibility back.
        for (int i = 0; i < 59; ++i) {
            frames(1);
            (node->isVisible() ? sawShown : sawHidden) = true;
        }
        EXPECT_TRUE(sawShown && sawHidden) << "it flickers";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->isVisible(), startVisible);

        // Stopped half way it also puts the visibility back.
        node->runAction(Blink::create(1.0f, 3));
        frames(10);
        node->stopAllActions();
        EXPECT_EQ(node->isVisible(), startVisible);
        restage();
    }
}

TEST_F(ActionTimingTest, BlinkWaitBlinkThenFadeKeepsTheNodeShownUntilTheFade) {
    Node* anchor = Node::create();
    layer()->addChild(anchor);
    auto* vanish = Sequence::create(Blink::create(0.3f, 3), DelayTime::create(0.5f), Blink::create(0.3f, 3),
                                    FadeOut::create(0.5f));
    anchor->runAction(vanish->clone()); // a clone behaves like the original
    // 0.3 + 0.5 + 0.3 = 1.1 s, which is 66 frames; the 30 frames after that are the whole fade.
    frames(66);                         // both blinks and the wait are over
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(anchor->getOpacity(), 255);
    frames(30);
    EXPECT_TRUE(anchor->isVisible());
    // Fading changes the opacity alone, so the node still counts as visible when nothing of it can
    // be seen.
    EXPECT_EQ(anchor->getOpacity(), 0);
}

TEST_F(ActionTimingTest, EyeJitterEndsWhereItStarted) {
    for (int n : {1, 3, 6}) {
        Node* eye = Node::create();
        layer()->addChild(eye);
        // The jitter starts 2 to the right of its resting place at 100. Each pair of -4 and +4
        // cancels out, and the closing -2 brings it back to 100.
        eye->setPositionX(100 + 2);
        Vector<FiniteTimeAction*> steps;
        for (int i = 0; i < n; ++i) {
            steps.pushBack(MoveBy::create(0.1f, Vec2(-4, 0)));
            steps.pushBack(MoveBy::create(0.1f, Vec2(4, 0)));
        }
        steps.pushBack(MoveBy::create(0.05f, Vec2(-2, 0)));
        eye->runAction(Sequence::createWithVector(steps));
        // One pair lasts 0.2 s, so n = 3 takes 0.65 s, or 39 frames.
        EXPECT_EQ(framesUntilIdle(eye), static_cast<int>(std::lround((0.2 * n + 0.05) * 60))) << n;
        EXPECT_NEAR(eye->getPositionX(), 100, 1e-4) << n;
        restage();
    }
}

TEST_F(ActionTimingTest, EaseInBendsTimeButEndsOnTime) {
    Node* node = Node::create();
    layer()->addChild(node);
    node->runAction(EaseIn::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f));
    frames(30);
    // Without the easing the node would be at 50 here.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-2); // 100 x 0.5^2
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, LeftoverTimeCarriesIntoTheNextPartOfASequence) {
    Node* node = Node::create();
    layer()->addChild(node);
    // 0.025 s of the 1/30 s frame is left over after the delay and goes into the move.
    node->runAction(Sequence::create(DelayTime::create(0.2f - 0.025f), MoveBy::create(1.0f, Vec2(1000, 0))));
    // Five frames reach 0.167 s, so the delay of 0.175 s ends inside the sixth. At 1000 points per
    // second the remaining 0.025 s gives 25; a sequence that dropped it would still be at 0.
    frames(6, 1.0f / 30);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-2);
}

TEST_F(ActionTimingTest, ActionsStartedBeforeEntryRunFromEntry) {
    auto* scene = Scene::create();
    RefGuard<Scene> keep(scene); // lives across frames before anything holds it
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(10); // nothing runs yet: the scene is not on stage
    EXPECT_EQ(node->getPositionX(), 0);
    director()->runWithScene(scene);
    frames(1); // enters during this frame's scene-change step
    EXPECT_EQ(node->getPositionX(), 0);
    // The frame of entry added no time to the move, so these 30 frames alone give 30 of the 60
    // points.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTimingTest, InstantActionsFireWhenTheSequenceReachesThem) {
    Node* node = Node::create();
    layer()->addChild(node);
    int calls = 0;
    // The node is a plain Node, not a sprite, and the sequence still has to pass through FlipX to
    // reach the callback.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create(), FlipX::create(true),
                                     CallFunc::create([&] { ++calls; })));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    // 29 frames have now run, one short of the 0.5 s delay. Hide took no time of its own, and the
    // 30th frame runs everything after the delay together.
    frames(28);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimingTest, RepeatForeverRestartsFromTheCurrentState) {
    Node* node = Node::create();
    layer()->addChild(node);
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 2.0f), ScaleTo::create(0.5f, 1.0f))));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    // 2.5 s is two full scale rounds plus the growing half of a third, hence a scale of 2; the
    // rotation makes 2.5 x 90 = 225 degrees.
    frames(150);
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 225, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTimingTest, TagsFindAndStopActions) {
    Node* node = Node::create();
    layer()->addChild(node);
    Action* patrol = MoveBy::create(10.0f, Vec2(100, 0));
    patrol->setTag(7);
    node->runAction(patrol);
    node->runAction(FadeOut::create(10.0f));
    // Compared by pointer: the node runs the very action it was given, not a copy.
    EXPECT_EQ(node->getActionByTag(7), patrol);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The fade carries no tag 7, so it has to survive the stop.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

} // namespace
