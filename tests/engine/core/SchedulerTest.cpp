// When timers fire: first tick one interval after scheduling, no drift, several per long frame, paused off stage.

#include "StageFixture.h"
#include "engine/MainThreadQueue.h"
#include "engine/TransitionFade.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

using namespace engine;
using engine_test::kFrame;

namespace {

class SchedulerTest : public engine_test::StageTest {};

TEST_F(SchedulerTest, FirstTickComesOneIntervalAfterScheduling) {
    struct Case {
        float interval;
        float dt;
        int firstTickFrame;
    };
    const Case cases[] = {
        {0.1f, kFrame, 6},   // not the seventh: six frames of 1/60 s reach 0.1 s
        {1.0f, kFrame, 60},  //
        {0.1f, 0.001f, 100}, // a fine test step
        {0.05f, 0.02f, 3},   //
        {0.3f, 0.1f, 3},     // 0.1 + 0.1 + 0.1 rounds just short in float, within the tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", dt " << c.dt);
        Node* node = Node::create();
        layer()->addChild(node);
        int ticks = 0;
        node->schedule([&](float) { ++ticks; }, c.interval, "tick");
        int frame = 0;
        while (ticks == 0 && frame < 10000) {
            ++frame;
            frames(1, c.dt);
        }
        EXPECT_EQ(frame, c.firstTickFrame);
        restage();
    }
}

TEST_F(SchedulerTest, IntervalTimersDoNotDriftAndCatchUpWithinOneFrame) {
    Node* node = Node::create();
    layer()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "typing");
    frames(600); // 10 s
    EXPECT_EQ(ticks, 100);

    int clock = 0;
    node->schedule([&](float) { ++clock; }, 0.05f, "clock");
    frames(1, 0.26f); // one long frame spans five intervals
    EXPECT_EQ(clock, 5);
}

TEST_F(SchedulerTest, PerFrameTimersRunOncePerFrameWithTheDelta) {
    Node* node = Node::create();
    layer()->addChild(node);
    std::vector<float> deltas;
    node->schedule([&](float dt) { deltas.push_back(dt); }, "tick");
    frames(3);
    EXPECT_EQ(deltas, (std::vector<float>{kFrame, kFrame, kFrame}));
}

TEST_F(SchedulerTest, UnscheduleFromInsideTheCallbackStopsAtOnce) {
    Node* node = Node::create();
    layer()->addChild(node);
    int ticks = 0;
    node->schedule(
        [&](float) {
            ++ticks;
            if (ticks == 3)
                node->unschedule("tick");
        },
        0.1f, "tick");
    frames(1, 1.0f); // ten intervals in one frame, but the third call ends it
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(node->isScheduled("tick"));
    frames(60);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, TimersScheduledDuringTheStepStartNextFrame) {
    Node* node = Node::create();
    layer()->addChild(node);
    std::vector<std::string> calls;
    node->schedule(
        [&](float) {
            calls.push_back("outer");
            node->unschedule("outer");
            node->schedule([&](float) { calls.push_back("inner"); }, "inner");
        },
        "outer");
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerTest, TimersPauseOffStageAndGoWithCleanup) {
    Node* node = Node::create();
    RefGuard<Node> keep(node);
    layer()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "t");
    frames(15);
    node->removeFromParent(false); // off stage, timers kept
    frames(60);
    EXPECT_EQ(ticks, 0);
    layer()->addChild(node);
    frames(15); // 0.25 + 0.25: the time off stage did not count
    EXPECT_EQ(ticks, 1);
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("t"));
}

// A chapter's clock starts when its layer enters, so a 2 s fade into it counts: the clock has ticked twice when
// the entrance finishes.
class ClockLayer : public Layer {
public:
    static ClockLayer* create() { return createWithInit<ClockLayer>(); }
    void onEnter() override {
        Layer::onEnter();
        schedule([this](float) { ++ticks; }, 1.0f, "clock");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        ticksAtFinish = ticks;
    }
    int ticks = 0;
    int ticksAtFinish = -1;
};

TEST_F(SchedulerTest, AOneSecondClockTicksTwiceDuringATwoSecondFade) {
    auto* next = Scene::create();
    auto* clock = ClockLayer::create();
    RefGuard<ClockLayer> keep(clock);
    next->addChild(clock);
    director()->replaceScene(TransitionFade::create(2.0f, next));
    frames(1); // the fade is installed and the layer enters
    EXPECT_EQ(clock->ticks, 0);
    frames(119);
    EXPECT_EQ(clock->ticks, 1);
    EXPECT_EQ(clock->ticksAtFinish, -1);
    frames(1);
    EXPECT_EQ(clock->ticks, 2);
    EXPECT_EQ(clock->ticksAtFinish, 2);
}

TEST_F(SchedulerTest, TimeCountsFromTheFrameThatStartedIt) {
    // Started in frame 1 by a tap handler, a queued reply or a tick, a 0.5 s delay ends in frame 31 and a 0.1 s
    // timer first ticks in frame 7; started between frames, in frames 30 and 6.
    enum class From { BetweenFrames, MainThreadQueue, Timer };
    struct Case {
        From from;
        int callFrame;
        int tickFrame;
    };
    for (const Case c :
         {Case{From::BetweenFrames, 30, 6}, Case{From::MainThreadQueue, 31, 7}, Case{From::Timer, 31, 7}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        Node* node = Node::create();
        layer()->addChild(node);
        int frame = 0, callFrame = 0, tickFrame = 0;
        auto start = [&] {
            node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { callFrame = frame; })));
            node->schedule(
                [&](float) {
                    if (!tickFrame)
                        tickFrame = frame;
                },
                0.1f, "typing");
        };
        if (c.from == From::BetweenFrames)
            start();
        if (c.from == From::MainThreadQueue)
            MainThreadQueue::instance().post(start);
        if (c.from == From::Timer)
            node->schedule(
                [&](float) {
                    node->unschedule("start");
                    start();
                },
                "start");
        while (frame < 100) {
            ++frame;
            frames(1);
        }
        EXPECT_EQ(callFrame, c.callFrame);
        EXPECT_EQ(tickFrame, c.tickFrame);
        restage();
    }
}

TEST_F(SchedulerTest, GlobalTimersAndTheMainThreadQueueRunInTheFrame) {
    std::vector<std::string> order;
    director()->getScheduler()->schedule([&](float) { order.push_back("timer"); }, nullptr, 0.f, "global");
    MainThreadQueue::instance().post([&] { order.push_back("queued"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer"}));
    director()->end();
    MainThreadQueue::instance().post([&] { order.push_back("late"); });
    frames(1);
    EXPECT_EQ(order.size(), 2u) << "nothing runs once the director has ended";
}

} // namespace
