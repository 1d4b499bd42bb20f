#pragma once
// What the toolkit and chapter tests share: a headless session with a key-value store in its own temporary
// directory, a fresh environment, a host made of recorded C++ handlers, and a few ways to look at the dialogue
// box.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Harness.h"
#include "TQEnvironment.h"
#include "TQGameLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Random.h"
#include "engine/platform/NativeHostBridge.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/platform/UserDefault.h"

namespace game_test {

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
        m_calls.push_back(gametest::hostCallLine(method, args));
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
    /// Waits until the box holds a complete line and takes taps (at most 60 s), then taps it.
    void read(TQGameLayer* layer) {
        for (int frame = 0; frame < 60 * 60 && !readyToRead(layer); ++frame)
            h().frames(1);
        ASSERT_TRUE(readyToRead(layer)) << "the line never became readable: " << layer->curText;
        tapBox(layer);
    }
};

} // namespace game_test
