// Alerts drawn in the window: the panel over a dimmed scene, the newest one on top, and one answer, given only
// by the player's choice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../engine/backends/sdl/SdlRenderer.h"
#include "Harness.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/ui/AlertView.h"

using namespace engine;
using engine::ui::AlertView;
using harness::HarnessTest;
using Answer = engine::ui::AlertView::Answer;

namespace {

const Color4B kRed(255, 0, 0, 255);
// Beside the panel, and inside it beside its texts and buttons.
const Vec2 kBesidePanel(20.f, 20.f);
const Vec2 kPanelMargin(70.f, 640.f);

bool holdsLabel(const Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const Label*>(node); label && label->getString() == text)
        return true;
    for (const Node* child : node->getChildren())
        if (holdsLabel(child, text))
            return true;
    return false;
}

/// A red scene and the alerts opened over it; each answer is written down with its alert's title.
class AlertViewTest : public HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kRed));
        h().run(scene);
    }
    void TearDown() override {
        AlertView::closeAll();
        for (AlertView* alert : kept)
            alert->release();
        HarnessTest::TearDown();
    }

    AlertView* open(const std::string& title, const std::string& cancel = "종료") {
        AlertView* alert = AlertView::create(
            title, "내 정보를 가져오는데 실패 하였습니다.\n재시도 하시겠습니까?", "재시도", cancel,
            [this, title](Answer a) { answers.push_back(title + (a == Answer::Ok ? " ok" : " cancel")); });
        alert->open();
        // Kept past its answer, so the test may still ask it.
        alert->retain();
        kept.push_back(alert);
        return alert;
    }

    /// A frame as the desktop window shows it: the scene, then the open alerts over it.
    Image frame() {
        auto* renderer = dynamic_cast<SdlRenderer*>(h().runner().getRenderer());
        EXPECT_NE(renderer, nullptr);
        Image image;
        if (!renderer)
            return image;
        renderer->beginFrame();
        h().scene()->visit(*renderer, AffineTransform::IDENTITY);
        AlertView::drawOpen(*renderer);
        renderer->endFrame();
        renderer->readPixels(image);
        return image;
    }

    std::vector<std::string> answers;
    std::vector<AlertView*> kept;
};

TEST_F(AlertViewTest, ThePanelShowsOverTheDimmedSceneUntilThePlayerAnswers) {
    EXPECT_EQ(h().pixelAt(frame(), kBesidePanel), kRed);

    AlertView* alert = open("오류");
    EXPECT_TRUE(holdsLabel(alert, "오류"));
    EXPECT_TRUE(holdsLabel(alert, "재시도"));
    EXPECT_TRUE(holdsLabel(alert, "종료"));
    // The game goes on under it, and nobody answers for the player however long it waits.
    h().seconds(10.0);
    EXPECT_TRUE(alert->isOpen());
    EXPECT_TRUE(answers.empty());

    const Image shown = frame();
    const Color4B dimmed = h().pixelAt(shown, kBesidePanel);
    EXPECT_GT(dimmed.r, 60);
    EXPECT_LT(dimmed.r, 160);
    EXPECT_EQ(h().pixelAt(shown, kPanelMargin), Color4B(255, 255, 255, 255));
    // The way on is coloured, the way out grey, side by side (looked at beside their texts).
    const Vec2 besideText(-110.f, 0.f);
    const Color4B ok = h().pixelAt(shown, alert->buttonCentre(Answer::Ok) + besideText);
    const Color4B cancel = h().pixelAt(shown, alert->buttonCentre(Answer::Cancel) + besideText);
    EXPECT_GT(ok.b, ok.r + 100);
    EXPECT_NEAR(cancel.r, cancel.b, 10);
    EXPECT_LT(alert->buttonCentre(Answer::Cancel).x, alert->buttonCentre(Answer::Ok).x);

    alert->pressReturn();
    EXPECT_FALSE(alert->isOpen());
    EXPECT_EQ(h().pixelAt(frame(), kBesidePanel), kRed);
}

TEST_F(AlertViewTest, EnterIsOkEscapeIsCancelAndAnAlertAnswersOnce) {
    struct Case {
        const char* name;
        std::string cancel;
        bool enter;
        std::string answer;
    };
    const Case cases[] = {
        {"Enter", "종료", true, "a ok"},
        {"Escape", "종료", false, "a cancel"},
        {"Escape with one button", "", false, "a ok"},
        {"Enter with one button", "", true, "a ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        AlertView* alert = open("a", c.cancel);
        EXPECT_EQ(alert->hasCancel(), !c.cancel.empty());
        for (int i = 0; i < 2; ++i) {
            if (c.enter)
                alert->pressReturn();
            else
                alert->pressEscape();
        }
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(AlertView::front(), nullptr);
    }
}

TEST_F(AlertViewTest, AClickAnswersOnlyWhenItStartsAndEndsOnTheSameButton) {
    AlertView* alert = open("a");
    const Vec2 ok = alert->buttonCentre(Answer::Ok);
    const Vec2 cancel = alert->buttonCentre(Answer::Cancel);

    alert->pointerDown(ok);
    alert->pointerMoved(kPanelMargin);
    alert->pointerUp(kPanelMargin);
    alert->pointerDown(kPanelMargin);
    alert->pointerUp(ok);
    alert->pointerDown(ok);
    alert->pointerUp(cancel);
    EXPECT_TRUE(answers.empty());

    alert->pointerDown(cancel);
    alert->pointerMoved(kPanelMargin);
    alert->pointerMoved(cancel);
    alert->pointerUp(cancel);
    EXPECT_EQ(answers, std::vector<std::string>{"a cancel"});
}

TEST_F(AlertViewTest, TheNewestAlertIsOnTopAndTakesTheInputFirst) {
    AlertView* notice = open("notice", "");
    AlertView* update = open("update");
    EXPECT_EQ(AlertView::front(), update);
    // Each dims what lies under it: the scene shows through two covers.
    const Color4B twice = h().pixelAt(frame(), kBesidePanel);
    EXPECT_LT(twice.r, 80);

    update->pressEscape();
    EXPECT_EQ(AlertView::front(), notice);
    notice->pressReturn();
    EXPECT_EQ(AlertView::front(), nullptr);
    EXPECT_EQ(answers, (std::vector<std::string>{"update cancel", "notice ok"}));
}

} // namespace
