#pragma once
// What the toolkit, scene and chapter tests share: a headless session with a key-value store in its own temporary
// directory, a fresh environment, a host made of recorded C++ handlers, a few ways to look at the dialogue box,
// and the checks every chapter makes: sounds played, the next line's start and the fade into the next chapter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Harness.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Random.h"
#include "engine/headless/RecordingAudioDevice.h"
#include "engine/platform/NativeHostBridge.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQGameLayer.h"
#include "toolkit/TQStageDirections.h"

namespace game_test {

/// One step of the headless clock.
constexpr double kFrame = 1.0 / 60;

/// A host whose methods are C++ handlers that remember every call ("JniAppExit", "JniShowAlertDialog a|b|c|d|7").
class RecordingHost {
public:
    RecordingHost() : m_bridge(std::make_shared<engine::NativeHostBridge>()) {
        engine::JavaBridge::setInstance(m_bridge);
    }
    ~RecordingHost() { engine::JavaBridge::setInstance(nullptr); }

    /// A method returning nothing.
    void answerVoid(const std::string& method, const std::string& signature) {
        m_bridge->registerMethod(HOST_ACTIVITY_CLASS, method, signature, [this, method](const auto& args) {
            record(method, args);
            return engine::JavaValue();
        });
    }
    /// A method returning text.
    void answerString(const std::string& method, const std::string& value) {
        m_bridge->registerMethod(HOST_ACTIVITY_CLASS, method, "()Ljava/lang/String;",
                                 [this, method, value](const auto& args) {
                                     record(method, args);
                                     return engine::JavaValue(value);
                                 });
    }
    /// A method returning a bool.
    void answerBool(const std::string& method, bool value) {
        m_bridge->registerMethod(HOST_ACTIVITY_CLASS, method, "()Z", [this, method, value](const auto& args) {
            record(method, args);
            return engine::JavaValue(value);
        });
    }
    /// Every void method of the host the game knows, as a real host has them.
    void answerAllVoid() {
        for (const char* method :
             {"JniAppExit", "JniAndroid_M_Authority", "JniAdmobInterstitialLoad", "JniShowFullBanner", "JniVibrate"})
            answerVoid(method, "()V");
        answerVoid("JniShowAlertDialog",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    }

    /// The calls so far, in order.
    const std::vector<std::string>& calls() const { return m_calls; }
    /// How many calls went to method.
    int count(const std::string& method) const {
        int n = 0;
        for (const std::string& call : m_calls)
            n += call.rfind(method, 0) == 0 ? 1 : 0;
        return n;
    }

private:
    void record(const std::string& method, const std::vector<engine::JavaValue>& args) {
        m_calls.push_back(game_test::hostCallLine(method, args));
    }

    std::shared_ptr<engine::NativeHostBridge> m_bridge;
    std::vector<std::string> m_calls;
};

/// A headless session with the game's store in a temporary directory and a fresh environment.
class GameTest : public harness::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(engine::UserDefault::getInstance()->init(h().writableDir()));
        TQEnvironment::releaseInstance();
    }
    void TearDown() override {
        HarnessTest::TearDown();
        TQEnvironment::releaseInstance();
        engine::UserDefault::getInstance()->close();
        engine::Random::setSource(nullptr);
    }

    engine::Director* director() { return engine::Director::getInstance(); }
    TQEnvironment* environment() { return TQEnvironment::getInstance(); }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    engine::RecordingAudioDevice& audio() { return h().runner().getAudio(); }

    /// The design-space centre of the dialogue box.
    static engine::Vec2 boxCentre(TQGameLayer* layer) {
        const engine::Size size = layer->textBgBtn->getContentSize();
        return layer->textBgBtn->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    /// Taps the dialogue box.
    void tapBox(TQGameLayer* layer) { h().tap(boxCentre(layer)); }
    /// Whether the box holds a complete line and takes taps.
    static bool readyToRead(TQGameLayer* layer) {
        return !layer->isTextShowing && layer->textBgBtn->isEnabled() && layer->textLabel->isVisible();
    }
    /// How many times the effect at path has been played.
    int timesPlayed(const std::string& path) {
        int n = 0;
        for (const auto& effect : audio().playedEffects())
            n += effect.asset == path ? 1 : 0;
        return n;
    }

    /// Steps until the layer starts typing a line (at most limit seconds); the seconds stepped.
    double waitForLine(TQGameLayer* layer, double limit = 30) {
        const double from = h().time();
        for (int frame = 0; frame < 60 * limit && !layer->isTextShowing; ++frame)
            h().frames(1);
        return h().time() - from;
    }

    /// The moment the chapter's clock counts from: the tap that read the last line, or a moment the test marks.
    double since = 0;
    /// Steps until a line starts typing (at most limit seconds); the seconds since `since`, which then moves to now.
    double untilLineStarts(TQGameLayer* layer, double limit = 30) {
        waitForLine(layer, limit);
        const double elapsed = h().time() - since;
        since = h().time();
        return elapsed;
    }
    /// Reads the current line and marks the moment of the tap.
    void readLine(TQGameLayer* layer) {
        read(layer);
        since = h().time();
    }
    /// Steps to at seconds after `since`.
    void stepTo(double at) { h().seconds(since + at - h().time()); }

    /// Once a chapter has asked for the fade into the scene whose layer is tagged tag and whose screen code is
    /// screen, begun seconds ago (up to two frames either way): the fade runs with that code already up and stage
    /// saved, holds for its 2 s and then leaves that layer alone on stage. The layer, or null.
    template <class Layer> Layer* expectFadeInto(int screen, int tag, int stage, double begun = 0) {
        EXPECT_TRUE(director()->isInTransition()) << "the fade has begun";
        EXPECT_EQ(environment()->getCurSceneScreen(), screen);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), stage);
        h().seconds(TQStage::CHAPTER_FADE_SECONDS - begun - 3 * kFrame);
        EXPECT_TRUE(director()->isInTransition()) << "the fade lasts 2 s";
        h().seconds(4 * kFrame);
        EXPECT_FALSE(director()->isInTransition()) << "the fade is over after 2 s";
        auto* layer = dynamic_cast<Layer*>(h().find({tag}));
        EXPECT_NE(layer, nullptr) << "the next layer is on stage";
        return layer;
    }
    /// The fade into a chapter reached for the first time: its layer's tag, its screen code and the saved stage
    /// are all its number.
    template <class Chapter> Chapter* expectFadeIntoChapter(int chapter, double begun = 0) {
        return expectFadeInto<Chapter>(chapter, chapter, chapter, begun);
    }

    /// Steps until the box holds a complete line and takes taps (at most 60 s); fails the test if it never does.
    void waitReadable(TQGameLayer* layer) {
        for (int frame = 0; frame < 60 * 60 && !readyToRead(layer); ++frame)
            h().frames(1);
        ASSERT_TRUE(readyToRead(layer)) << "the line never became readable: " << layer->curText;
    }
    /// Waits until the line is readable, then taps the box; the moment the tap reached the chapter (a tap's touch
    /// goes down in its first frame and is delivered in its second).
    double read(TQGameLayer* layer) {
        waitReadable(layer);
        if (readyToRead(layer))
            tapBox(layer);
        return h().time() - kFrame;
    }
};

} // namespace game_test
