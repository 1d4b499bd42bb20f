/*
 * Turns the game's host calls into things a desktop can show. An alert becomes a modal SDL message
 * box whose button goes back to the game through the NativeJni callbacks, and other calls become a
 * log line and a short-lived band in the running scene. Alert and permission answers go through
 * the main thread queue, so the game's call has returned before its answer arrives. The host keeps
 * no state of its own: the alert's tag travels with the posted work, and the band is found again
 * by its node tag.
 */
#include "DesktopHost.h"

#include <SDL.h>

#include <climits>

#include "TQNatives.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/actions/Actions.h"

namespace morvanlit {

namespace {

// Tag of the notice band, so a new notice replaces the one still showing.
constexpr int kNoticeTag = -5150;

void showNoticeBand(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->removeChildByTag(kNoticeTag);
    auto* band = engine::LayerColor::create(engine::Color4B(20, 20, 30, 210), 720, 72);
    // The band covers y from 1280 - 72 = 1208 up to 1280. The label is 700 wide and starts at x
    // 10, which leaves 10 free on both sides of the 720.
    band->setPosition(0, 1280 - 72);
    auto* label = engine::Label::createWithSystemFont(text, "", 24, engine::Size(700, 72),
                                                      engine::TextHAlignment::Center,
                                                      engine::TextVAlignment::Center);
    // With the anchor at the corner, the position below places the label's lower left corner
    // instead of its centre.
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(10, 0);
    band->addChild(label);
    // INT_MAX keeps the band above its siblings in the scene.
    scene->addChild(band, INT_MAX, kNoticeTag);
    band->runAction(engine::Sequence::create({engine::DelayTime::create(2.5f), engine::RemoveSelf::create()}));
}

// An empty result means that nothing is shown. That is the case for methods not listed here, such
// as JniVibrate, and for a toast without text.
std::string describe(const std::string& method, const std::string& detail) {
    if (method == "JniAdmobInterstitialLoad") return "전면 광고를 준비합니다";
    if (method == "JniShowFullBanner") return "전면 광고 자리입니다";
    if (method == "JniShowAdBanner") return detail == "on" ? "배너 광고 자리입니다" : "배너 광고를 닫습니다";
    if (method == "JniShowAndroidMarket") return "스토어: " + detail;
    if (method == "JniShowAndroidMarketLinkUrl") return "링크: " + detail;
    if (method == "JniShowToast") return detail;
    return {};
}

} // namespace

void DesktopHost::showAlert(const std::string& title, const std::string& message, const std::string& ok,
                            const std::string& cancel, int tag) {
    // The box is modal; show it from the queue so the game's call returns first, and answer on the main thread.
    engine::MainThreadQueue::instance().post([=] {
        // The id is 1 for the OK button and 0 for cancel, and SDL writes the chosen one to
        // pressed. The c_str() pointers stay valid because the lambda holds its own copies of the
        // strings while the box is open.
        SDL_MessageBoxButtonData buttons[2];
        int count = 0;
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, ok.empty() ? "OK" : ok.c_str()};
        if (!cancel.empty()) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, cancel.c_str()};
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(), count,
                                        buttons, nullptr};
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) {
            engine::logfLevel(engine::LogLevel::Warning, "host: cannot show the alert (%s); taking its first answer",
                              SDL_GetError());
            pressed = 1;
        }
        // A box closed without a button leaves pressed at -1. That counts as cancel if there was a
        // cancel button, otherwise as OK, so one of the two callbacks is called for each alert.
        if (pressed == 0 || (pressed < 0 && !cancel.empty())) {
            NativeJniAlertDialogCancel(tag);
        } else {
            NativeJniAlertDialogDone(tag);
        }
    });
}

void DesktopHost::appExit() { engine::Director::getInstance()->end(); }

void DesktopHost::permissionStep() {
    // Nothing to ask on a desktop: report ready on a later frame, as a phone does after its dialog.
    engine::MainThreadQueue::instance().post([] { NativeJniStart(); });
}

void DesktopHost::notice(const std::string& method, const std::string& detail) {
    const std::string text = describe(method, detail);
    if (text.empty()) return;
    engine::logf("host: %s %s", method.c_str(), detail.c_str());
    showNoticeBand(text);
}

} // namespace morvanlit
