// The nickname panel: the field shows the stored nickname (cut to seven whole characters) or the placeholder,
// takes at most seven characters of any script, hands every edit to the environment at once, refuses an empty
// nickname with the toast, and stores a confirmed one before the menu hears of it.

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/ui/EditBox.h"
#include "scenes/LoginLayer.h"

using namespace game_test;

namespace {

const char* const kNickNameKey = "UDKey_Main_NICKNAME";

// Remembers what the menu would hear, and what the store and the stage looked like then.
class RecordingMenu final : public LoginLayerDelegate {
public:
    explicit RecordingMenu(LoginLayer*& layer) : m_layer(layer) {}
    void onLoginLayerSuccess() override {
        events.push_back("success");
        storedThen = engine::UserDefault::getInstance()->getStringForKey(kNickNameKey, "");
        panelShownThen = m_layer->getParent() != nullptr;
    }
    void onLoginLayerCancel() override { events.push_back("cancel"); }

    std::vector<std::string> events;
    std::string storedThen;
    bool panelShownThen = true;

private:
    LoginLayer*& m_layer;
};

bool holdsLabel(const engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text)
        return true;
    for (const engine::Node* child : node->getChildren())
        if (holdsLabel(child, text))
            return true;
    return false;
}

class LoginLayerTest : public GameTest {
protected:
    // A panel on a stand-in menu layer, on stage.
    LoginLayer* openPanel() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* menu = engine::Layer::create();
        scene->addChild(menu);
        LoginLayer* panel = LoginLayer::create();
        menu->addChild(panel, 2147483647);
        h().run(scene);
        return panel;
    }

    void tapConfirm(LoginLayer* panel) {
        engine::Node* button = panel->btnMenu->getChildren().at(0);
        const engine::Size size = button->getContentSize();
        h().tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    void storeNickName(const std::string& name) {
        store()->setStringForKey(kNickNameKey, name);
        store()->flush();
    }
};

TEST_F(LoginLayerTest, OpensOnTheStoredNicknameOrThePlaceholder) {
    storeNickName("민수");
    LoginLayer* panel = openPanel();
    EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_LOGIN);
    EXPECT_EQ(panel->editBox->getText(), "민수");
    EXPECT_EQ(environment()->nickName, "민수");
    EXPECT_EQ(panel->editBox->getMaxLength(), 7);

    storeNickName("");
    LoginLayer* fresh = openPanel();
    EXPECT_EQ(fresh->editBox->getText(), "");
    EXPECT_EQ(fresh->editBox->getShownText(), "입력");
    EXPECT_EQ(environment()->nickName, "");
}

struct TypingRow {
    const char* name;
    std::vector<std::string> typed; // one insertion each
    const char* kept;
};

void PrintTo(const TypingRow& row, std::ostream* os) {
    *os << row.name;
}

const TypingRow kTyping[] = {
    {"seven_letters", {"a", "b", "c", "d", "e", "f", "g"}, "abcdefg"},
    {"an_eighth_letter_is_refused", {"a", "b", "c", "d", "e", "f", "g", "h"}, "abcdefg"},
    {"seven_hangul_syllables", {"가나다라마바사"}, "가나다라마바사"},
    {"a_paste_of_nine_syllables_is_cut", {"가나다라마바사아자"}, "가나다라마바사"},
    {"four_byte_characters_count_as_one", {"😀😀😀😀😀😀", "😀", "😀"}, "😀😀😀😀😀😀😀"},
    {"spaces_only", {"   "}, "   "},
};

class NicknameTyping : public LoginLayerTest, public ::testing::WithParamInterface<TypingRow> {};

// The limit counts characters, not bytes: seven syllables are 21 bytes and still fit.
TEST_P(NicknameTyping, KeepsAtMostSevenCharactersAndTellsTheEnvironment) {
    LoginLayer* panel = openPanel();
    panel->editBox->beginEditing();
    for (const std::string& text : GetParam().typed)
        panel->editBox->insertText(text);

    EXPECT_EQ(panel->editBox->getText(), GetParam().kept);
    EXPECT_EQ(environment()->nickName, GetParam().kept);
    EXPECT_EQ(store()->getStringForKey(kNickNameKey, "none"), "none"); // nothing stored before confirming
}

INSTANTIATE_TEST_SUITE_P(Entries, NicknameTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LoginLayerTest, AnEmptyNicknameIsRefusedWithTheToast) {
    storeNickName("abc");
    LoginLayer* panel = openPanel();
    RecordingMenu menu(panel);
    panel->delegate = &menu;
    panel->editBox->beginEditing();
    for (int i = 0; i < 3; ++i)
        panel->editBox->deleteBackward();
    ASSERT_EQ(environment()->nickName, "");

    tapConfirm(panel);

    EXPECT_TRUE(holdsLabel(h().scene(), "닉네임을 입력하세요."));
    EXPECT_NE(panel->getParent(), nullptr);
    EXPECT_TRUE(menu.events.empty());
    EXPECT_EQ(store()->getStringForKey(kNickNameKey, ""), "abc");
}

TEST_F(LoginLayerTest, AConfirmedNicknameIsStoredBeforeTheMenuHearsOfIt) {
    LoginLayer* panel = openPanel();
    RecordingMenu menu(panel);
    panel->delegate = &menu;
    engine::RefGuard<LoginLayer> keep(panel); // so the test may still ask the panel where it is
    panel->editBox->beginEditing();
    panel->editBox->insertText("abc");

    tapConfirm(panel);

    EXPECT_EQ(menu.events, std::vector<std::string>{"success"});
    EXPECT_EQ(menu.storedThen, "abc");
    EXPECT_FALSE(menu.panelShownThen);
    EXPECT_FALSE(holdsLabel(h().scene(), "닉네임을 입력하세요."));
    // Flushed: a new launch reads it back from the file.
    store()->close();
    ASSERT_TRUE(store()->init(h().writableDir()));
    EXPECT_EQ(store()->getStringForKey(kNickNameKey, ""), "abc");
}

// The back key takes the panel away through the menu; the edit stays in the environment until the panel is
// opened again, which reloads the stored nickname.
TEST_F(LoginLayerTest, APanelClosedWithoutConfirmingStoresNothing) {
    storeNickName("old");
    LoginLayer* panel = openPanel();
    panel->editBox->beginEditing();
    panel->editBox->insertText("er");
    panel->removeFromParent();
    h().frames(1);

    EXPECT_EQ(store()->getStringForKey(kNickNameKey, ""), "old");
    EXPECT_EQ(environment()->nickName, "older");

    openPanel();
    EXPECT_EQ(environment()->nickName, "old");
}

// A nickname left in the store longer than the plates allow is cut to its first seven whole characters.
TEST_F(LoginLayerTest, ALongStoredNicknameIsCutToSevenWholeCharacters) {
    const struct {
        const char* stored;
        const char* shown;
    } rows[] = {
        {"abcdefghij", "abcdefg"},
        {"가나다라마바사아자차", "가나다라마바사"},
        {"ab가나😀cd다라", "ab가나😀cd"},
        {"일곱글자입니다", "일곱글자입니다"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        storeNickName(row.stored);
        LoginLayer* panel = openPanel();
        EXPECT_EQ(environment()->nickName, row.shown);
        EXPECT_EQ(panel->editBox->getText(), row.shown);
    }
    // Nothing is ever cut inside a character, not even one the store holds broken.
    EXPECT_EQ(LoginLayer::cutToCharacters("가", 7), "가");
    EXPECT_EQ(LoginLayer::cutToCharacters("\xea\xb0", 1), "\xea\xb0");
}

} // namespace
