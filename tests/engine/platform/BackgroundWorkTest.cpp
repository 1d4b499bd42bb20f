// Background work on the headless clock: a job's result lands in the frame after the job began, however long
// the job takes; results of one frame run in the order their jobs began; work that never ends is named.

#include "engine/BackgroundWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "TestFiles.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A door a job waits at until the test opens it.
class Gate {
public:
    // The flag changes under the mutex, so a job cannot test it, miss the notification and then
    // sleep for good. The gate never shuts again: a job arriving later walks straight through.
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void pass() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class BackgroundWorkTest : public harness::HarnessTest {
protected:
    // The delay is static and would slow later tests, so it is cleared first. Waiting for idle
    // comes before the harness is torn down, so that no job is still running while its
    // surroundings go.
    void TearDown() override {
        BackgroundWork::setTestDelay(0ms);
        EXPECT_TRUE(BackgroundWork::instance().waitIdle(10s));
        HarnessTest::TearDown();
    }
    static unsigned long frame() { return Director::getInstance()->getTotalFrames(); }
};

// Where in a frame the game begins a job: a tap's handler runs before the frame's main-thread queue, a queued
// function inside it, a timer after it.
enum class BegunIn { TouchHandler, QueuedFunction, Timer };

TEST_F(BackgroundWorkTest, AResultLandsInTheFrameAfterItsJobBeganHoweverLongTheJobTakes) {
    struct Case {
        BegunIn where;
        std::chrono::milliseconds delay;
        const char* name;
    };
    const Case cases[] = {
        {BegunIn::TouchHandler, 0ms, "touch, at full speed"},   {BegunIn::TouchHandler, 40ms, "touch, slowed"},
        {BegunIn::QueuedFunction, 0ms, "queue, at full speed"}, {BegunIn::QueuedFunction, 40ms, "queue, slowed"},
        {BegunIn::Timer, 0ms, "timer, at full speed"},          {BegunIn::Timer, 40ms, "timer, slowed"},
    };
    for (const Case& c : cases) {
        BackgroundWork::setTestDelay(c.delay);
        Scene* scene = Scene::create();
        h().run(scene);
        // Zero means "not yet" for both numbers, which lets the checks below tell a job that never
        // began, or a result that has not landed, from a real frame number.
        unsigned long begunIn = 0;
        unsigned long landedIn = 0;
        // Captures the locals by reference, so the result has to land before this pass of the loop
        // ends; the three frames run further down leave it time.
        auto begin = [&] {
            begunIn = frame();
            BackgroundWork::instance().run(
                "test job", [] {}, [&] { landedIn = frame(); });
        };
        switch (c.where) {
        case BegunIn::TouchHandler: {
            auto* listener = EventListenerTouchOneByOne::create();
            // The handler has to run within down(), as begunIn is checked right after the switch.
            // Returning true claims the touch, which is released at the end of the case.
            listener->onTouchBegan = [&](Touch*, Event*) {
                begin();
                return true;
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
            h().down(Vec2(360, 640));
            break;
        }
        case BegunIn::QueuedFunction:
            // The hardest place for the rule: the job begins while the queue is being run, yet
            // even a job that ends at once must not have its result run in that same frame.
            MainThreadQueue::instance().post(begin);
            h().frames(1);
            break;
        case BegunIn::Timer:
            scene->schedule(
                [&](float) {
                    // Makes the timer fire once; a second firing would begin another job and
                    // overwrite begunIn.
                    scene->unschedule("begin");
                    begin();
                },
                "begin");
            h().frames(1);
            break;
        }
        ASSERT_NE(begunIn, 0u) << c.name;
        EXPECT_EQ(landedIn, 0u) << c.name << ": landed in the frame it began in";
        // One frame would be enough. With three, a late result shows up as begunIn + 2 or + 3
        // instead of as a missing one.
        h().frames(3);
        EXPECT_EQ(landedIn, begunIn + 1) << c.name;
        if (c.where == BegunIn::TouchHandler)
            h().up(Vec2(360, 640));
    }
}

TEST_F(BackgroundWorkTest, ResultsOfOneFrameRunInTheOrderTheirJobsBegan) {
    h().run(Scene::create());
    std::vector<int> order;
    // The first job takes longest, so the results come in backwards.
    const std::chrono::milliseconds takes[] = {60ms, 30ms, 0ms};
    for (int i = 0; i < 3; ++i) {
        // The job gets its duration and number by value, since it may still be sleeping when the
        // loop has moved on.
        const auto duration = takes[i];
        BackgroundWork::instance().run(
            "job " + std::to_string(i), [duration] { std::this_thread::sleep_for(duration); },
            [&order, i] { order.push_back(i); });
    }
    // A single frame has to wait for all three jobs, the 60 ms one included, before it runs their
    // results.
    h().frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// Builds its own runner instead of using the fixture, because the wait limit has to be in the
// options the runner is constructed with.
TEST(BackgroundWorkOverdue, WorkThatOutlivesTheWaitIsNamedAndFramesGoOnWithoutIt) {
    harness::LogCapture logs;
    harness::TempDir writable;
    HeadlessOptions options;
    options.assetsDir = harness::Harness::defaultAssetsDir();
    options.writableDir = writable.path();
    options.backgroundWorkLimit = 0.05;
    HeadlessRunner runner(options);
    ASSERT_TRUE(runner.isReady());
    Director::getInstance()->runWithScene(Scene::create());
    runner.step();
    bool landed = false;
    // The job holds references to gate and landed, so the test must not return before the job has
    // ended. Up to gate.open() there are only EXPECTs, so a failed check cannot leave the job
    // stuck behind a gate that is gone.
    Gate gate;
    BackgroundWork::instance().run(
        "stuck job", [&gate] { gate.pass(); }, [&landed] { landed = true; });

    // This frame waits until the limit runs out, then reports the job by name and goes on.
    runner.step();
    EXPECT_EQ(runner.getOverdueWork(), "stuck job");
    EXPECT_EQ(logs.count("stuck job"), 1);
    runner.step(); // frames no longer wait once a wait ran out
    EXPECT_FALSE(landed);

    gate.open();
    ASSERT_TRUE(BackgroundWork::instance().waitIdle(10s));
    // Opening the gate only lets the job end; its result still needs a frame to run on the main
    // thread.
    runner.step();
    EXPECT_TRUE(landed);
}

TEST(BackgroundWorkWithoutRunner, AResultIsQueuedForTheMainThreadAsItsJobEnds) {
    // The queue is shared by the whole process and may have been left closed, in which case the
    // result would be dropped.
    MainThreadQueue::instance().reopen();
    std::thread::id ranOn;
    ASSERT_FALSE(BackgroundWork::instance().isHoldingResults());
    ASSERT_TRUE(BackgroundWork::instance().run(
        "job", [] {}, [&ranOn] { ranOn = std::this_thread::get_id(); }));
    ASSERT_TRUE(BackgroundWork::instance().waitIdle(10s));
    // By the time waitIdle() returns the result is already queued, so this count does not race
    // with the worker.
    EXPECT_EQ(MainThreadQueue::instance().pending(), 1u);
    MainThreadQueue::instance().runPending();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
