// The two-button popup answers its owner only after it has left the screen, with the owner's tag, through the
// button that was pressed; the colour label item changes colour while pressed; the main menu's base layer hands
// the back key to the environment.

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "toolkit/TQCCMainLayer.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQPopup.h"

using namespace game_test;
using engine::Color3B;
using engine::Vec2;

namespace {

// Remembers each answer and whether the popup was still on a parent when it came.
class RecordingPopupOwner final : public TQPopupDelegate {
public:
    // Holds a reference to the test's own pointer variable, so that variable must outlive the
    // listener; each answer reads whichever popup it points to at that moment.
    explicit RecordingPopupOwner(TQPopup*& popup) : m_popup(popup) {}
    void onTQPopupOk(int tag) override { record("ok", tag); }
    void onTQPopupCancel(int tag) override { record("cancel", tag); }

    std::vector<std::string> answers;
    bool popupStillShown = false;

private:
    void record(const char* what, int tag) {
        answers.push_back(std::string(what) + " " + std::to_string(tag));
        // Asked inside the callback, because a check made after the tap could not tell whether the
        // popup left before or after answering. The popup must still be alive here.
        popupStillShown = m_popup->getParent() != nullptr;
    }
    TQPopup*& m_popup;
};

engine::Sprite* popupBackground(TQPopup* popup) {
    for (engine::Node* child : popup->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            return sprite;
    return nullptr;
}

// The index follows the order of the menu's children. The cast is unchecked and at() throws beyond
// the last child, so pass only an index the popup really has.
engine::MenuItemSprite* popupButton(TQPopup* popup, size_t index) {
    for (engine::Node* child : popupBackground(popup)->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            return static_cast<engine::MenuItemSprite*>(menu->getChildren().at(index));
    return nullptr;
}

// Searches direct children only and matches the whole string, so a button's caption has to be
// looked up on that button, not on the background.
engine::Label* labelWithText(engine::Node* parent, const std::string& text) {
    for (engine::Node* child : parent->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text)
            return label;
    return nullptr;
}

// Taps are given in world coordinates, while a node's size is in its own space. A 100 x 40 node
// yields local (50, 20), which is then converted through its parents.
Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

struct PopupButtonRow {
    const char* name;
    size_t button; // 0 left, 1 right
    const char* answer;
};

// GoogleTest finds this overload through the row's type and prints the name in failure messages
// instead of raw bytes.
void PrintTo(const PopupButtonRow& row, std::ostream* os) {
    *os << row.name;
}

const PopupButtonRow kPopupButtons[] = {
    {"left", 0, "cancel 7"},
    {"right", 1, "ok 7"},
};

class PopupButton : public GameTest, public ::testing::WithParamInterface<PopupButtonRow> {};

TEST_P(PopupButton, AnswersOnceAfterThePopupHasGone) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* owner = engine::Layer::create();
    scene->addChild(owner);
    TQPopup* popup = TQPopup::create();
    ASSERT_NE(popup, nullptr);
    RecordingPopupOwner listener(popup);
    popup->show("이어하기", "마지막 플레이한 곳으로 이동할까요?", "처음부터", "이어하기", &listener, 7);
    owner->addChild(popup, 100);
    // Leaving the parent drops the parent's reference; without this one the listener and the last
    // checks could read a destroyed popup.
    engine::RefGuard<TQPopup> keep(popup); // so the test may still ask the popup where it is
    h().run(scene);

    h().tap(centreOf(popupButton(popup, GetParam().button)));

    // Comparing with a one-element list checks count, button and tag at once: the left row must
    // give exactly one "cancel 7", so a second answer would fail too.
    EXPECT_EQ(listener.answers, std::vector<std::string>{GetParam().answer});
    // The flag starts out false, so it proves something only together with the check above that an
    // answer came.
    EXPECT_FALSE(listener.popupStillShown);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(timesPlayed("sounds/sound_btn_click.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothButtons, PopupButton, ::testing::ValuesIn(kPopupButtons),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameTest, APopupWithoutADelegateClosesQuietly) {
    engine::Scene* scene = engine::Scene::create();
    TQPopup* popup = TQPopup::create();
    popup->show("리뷰쓰기", "재미있으셨나요? 좋은 리뷰 부탁드립니다! ", "취소", "리뷰쓰기", nullptr, 1);
    scene->addChild(popup);
    h().run(scene);

    // Index 1 is the button that would report ok to an owner; with a null delegate the tap must
    // still take the popup off the scene.
    h().tap(centreOf(popupButton(popup, 1)));

    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(GameTest, APopupLaysOutItsTextsOnTheBackground) {
    // Six repeats make the text too wide for one line, so the wrapping checks below have something
    // to measure.
    std::string message;
    for (int i = 0; i < 6; ++i)
        message += "아주 긴 메시지가 여러 줄로 ";
    TQPopup* popup = TQPopup::create();
    popup->show("제목", message, "왼쪽", "오른쪽", nullptr, 0);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(popup);
    h().run(scene);

    EXPECT_EQ(popup->getOpacity(), 190);
    EXPECT_EQ(popup->getContentSize().width, 720.f);
    engine::Sprite* background = popupBackground(popup);
    EXPECT_EQ(background->getPosition(), Vec2(360, 640));

    engine::Label* messageLabel = labelWithText(background, message);
    ASSERT_NE(messageLabel, nullptr);
    EXPECT_GT(messageLabel->getLines().size(), 1u);
    EXPECT_LE(messageLabel->getContentSize().width, 456.f);
    EXPECT_EQ(messageLabel->getPosition(), Vec2(background->getContentSize().width / 2, 180));

    // Each button sits in its own lower corner with its caption on it.
    engine::MenuItemSprite* left = popupButton(popup, 0);
    engine::MenuItemSprite* right = popupButton(popup, 1);
    // With a 500-wide background and 200 x 80 buttons, the left one would stand at (100, 40) and
    // the right one at (400, 40).
    EXPECT_EQ(left->getPosition(), Vec2(left->getContentSize().width / 2, left->getContentSize().height / 2));
    EXPECT_EQ(right->getPosition(), Vec2(background->getContentSize().width - right->getContentSize().width / 2,
                                         right->getContentSize().height / 2));
    EXPECT_NE(labelWithText(left, "왼쪽"), nullptr);
    EXPECT_NE(labelWithText(right, "오른쪽"), nullptr);
}

const Color3B kNormal(10, 20, 30);
const Color3B kSelect(200, 100, 0);

// The callback keeps the raw counter pointer, so the counter must outlive the item. The menu is
// moved to (0, 0) so that the item's own position is also its place on screen, which lets the
// tests press (360, 640) directly.
TQMenuItemLabel* labelItem(engine::Scene* scene, int* activations) {
    engine::Label* label = engine::Label::createWithSystemFont("대답", "", 40);
    TQMenuItemLabel* item = TQMenuItemLabel::create(label, [activations](engine::Ref*) { ++*activations; });
    item->setNormalColor(kNormal);
    item->setSelectColor(kSelect);
    item->setPosition(360, 640);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    return item;
}

TEST_F(GameTest, ALabelItemTakesItsPressedColourAndLosesItWhenTheFingerLeaves) {
    engine::Scene* scene = engine::Scene::create();
    int activations = 0;
    TQMenuItemLabel* item = labelItem(scene, &activations);
    h().run(scene);
    EXPECT_EQ(item->getLabel()->getColor(), kNormal);

    h().down(Vec2(360, 640));
    EXPECT_EQ(item->getLabel()->getColor(), kSelect);
    EXPECT_EQ(item->getScale(), 1.f); // no zoom
    // This is 540 units below the item's centre, well off a label of font size 40. The finger is
    // still down, so the colour must go back before the release.
    h().move(Vec2(360, 100));
    EXPECT_EQ(item->getLabel()->getColor(), kNormal);
    h().up(Vec2(360, 100));
    EXPECT_EQ(activations, 0);

    h().tap(Vec2(360, 640));
    EXPECT_EQ(item->getLabel()->getColor(), kNormal);
    EXPECT_EQ(activations, 1);
}

TEST_F(GameTest, ADisabledLabelItemKeepsItsColour) {
    engine::Scene* scene = engine::Scene::create();
    int activations = 0;
    TQMenuItemLabel* item = labelItem(scene, &activations);
    h().run(scene);
    item->setEnabled(false);
    // Read after disabling, since disabling may itself change the colour; only the steps that
    // follow must leave it alone.
    const Color3B offColour = item->getLabel()->getColor();

    // Calls the item directly, past the menu, so the item's own handling is tested as well as the
    // touch path below.
    item->selected();
    EXPECT_EQ(item->getLabel()->getColor(), offColour);
    h().down(Vec2(360, 640));
    EXPECT_EQ(item->getLabel()->getColor(), offColour);
    item->unselected();
    h().up(Vec2(360, 640));
    EXPECT_EQ(item->getLabel()->getColor(), offColour);
    EXPECT_EQ(activations, 0);
}

struct MainKeyRow {
    const char* name;
    int key;
    int exits;
};

void PrintTo(const MainKeyRow& row, std::ostream* os) {
    *os << row.name;
}

const MainKeyRow kMainKeys[] = {
    {"back", static_cast<int>(engine::KeyCode::Back), 1},
    {"another key", 'a', 0},
};

class MainLayerKey : public GameTest, public ::testing::WithParamInterface<MainKeyRow> {};

// At the menu's own screen code the back key asks the host to close the app; other keys do nothing.
TEST_P(MainLayerKey, GoesToTheEnvironmentOnlyForTheBackKey) {
    RecordingHost host;
    host.answerAllVoid();
    engine::Scene* scene = engine::Scene::create();
    TQCCMainLayer* layer = engine::createWithInit<TQCCMainLayer>();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    h().run(scene);
    EXPECT_EQ(layer->winSize, engine::Size(720, 1280));
    // Set after the scene runs, so nothing done while entering can replace the code before the key
    // arrives.
    environment()->setCurSceneScreen(SCENE_SCREEN_MAIN);

    h().key(GetParam().key);

    EXPECT_EQ(host.count("JniAppExit"), GetParam().exits);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "another key" becomes
// "another_key".
INSTANTIATE_TEST_SUITE_P(Keys, MainLayerKey, ::testing::ValuesIn(kMainKeys), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    for (char& c : name)
        c = c == ' ' ? '_' : c;
    return name;
});

} // namespace
