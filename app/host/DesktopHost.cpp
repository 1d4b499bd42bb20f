/*
 * Stands in for the phone around the game by drawing inside the game window. Alerts become an
 * AlertView, and their answers, like the reply to the permission step, go through the main-thread
 * queue instead of being delivered inside the host call. Notices are turned into text first, and
 * that text decides whether anything is logged and shown.
 */
#include "DesktopHost.h"

#include <climits>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/actions/Actions.h"
#include "engine/ui/AlertView.h"
#include "toolkit/TQNatives.h"

namespace morvanlit {

namespace {

// Tag of the notice band, so a new notice replaces the one still showing.
constexpr int kNoticeTag = -5150;

void showNoticeBand(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    scene->removeChildByTag(kNoticeTag);
    auto* band = engine::LayerColor::create(engine::Color4B(20, 20, 30, 210), 720, 72);
    // The band is 72 high, so a lower edge at 1280 - 72 = 1208 makes it end at 1280. The 700 wide
    // label at x = 10 leaves 10 free on either side of the 720 wide band.
    band->setPosition(0, 1280 - 72);
    auto* label = engine::Label::createWithSystemFont(text, "", 24, engine::Size(700, 72),
                                                      engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(10, 0);
    band->addChild(label);
    scene->addChild(band, INT_MAX, kNoticeTag);
    // The band removes itself after 2.5 seconds, unless a newer notice has already taken it off by
    // its tag.
    band->runAction(engine::Sequence::create({engine::DelayTime::create(2.5f), engine::RemoveSelf::create()}));
}

std::string describe(const std::string& method, const std::string& detail) {
    if (method == "JniAdmobInterstitialLoad")
        return "전면 광고를 준비합니다";
    if (method == "JniShowFullBanner")
        return "전면 광고 자리입니다";
    if (method == "JniShowAdBanner")
        return detail == "on" ? "배너 광고 자리입니다" : "배너 광고를 닫습니다";
    if (method == "JniShowAndroidMarket")
        return "스토어: " + detail;
    if (method == "JniShowAndroidMarketLinkUrl")
        return "링크: " + detail;
    if (method == "JniShowToast")
        return detail;
    // A method without a text here, such as JniVibrate, yields an empty string, which makes
    // notice() return before it logs or draws.
    return {};
}

} // namespace

void DesktopHost::showAlert(const std::string& title, const std::string& message, const std::string& ok,
                            const std::string& cancel, int tag) {
    // The tag is captured by value because the answer comes after this call has returned.
    auto* alert = engine::ui::AlertView::create(title, message, ok, cancel, [tag](engine::ui::AlertView::Answer a) {
        // The game hears the answer in a frame's main-thread step, as it would from a phone's dialog.
        engine::MainThreadQueue::instance().post([tag, a] {
            if (a == engine::ui::AlertView::Answer::Ok) {
                NativeJniAlertDialogDone(tag);
            } else {
                NativeJniAlertDialogCancel(tag);
            }
        });
    });
    if (alert)
        alert->open();
}

void DesktopHost::appExit() {
    engine::Director::getInstance()->end();
}

void DesktopHost::permissionStep() {
    // Nothing to ask on a desktop: report ready on a later frame, as a phone does after its dialog.
    engine::MainThreadQueue::instance().post([] { NativeJniStart(); });
}

void DesktopHost::notice(const std::string& method, const std::string& detail) {
    const std::string text = describe(method, detail);
    if (text.empty())
        return;
    engine::logf("host: %s %s", method.c_str(), detail.c_str());
    showNoticeBand(text);
}

} // namespace morvanlit
