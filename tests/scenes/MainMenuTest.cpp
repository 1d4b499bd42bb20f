// The main menu: the review prompt on the second entry ever, starting or continuing the story after the nickname,
// the stored chapter read within 1 to 18, the back key at each of the menu's screens, the apps strip.

#include "SceneTestSupport.h"
#include "chapters/GameScene1.h"
#include "chapters/GameScene2.h"
#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "engine/MenuItem.h"
#include "engine/headless/RecordingAudioDevice.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "scenes/MainScene.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/StartInfo.h"
#include "toolkit/TQNatives.h"

using namespace scene_test;

namespace {

// Exercises the main menu from outside: a test seeds the store, the environment or the service's
// static lists, enters the menu through openMenu, then acts by taps, the back key or a popup's
// callbacks. Results are read from the menu's own nodes, the screen code, the store and the calls
// recorded by the host. The seeding comes before openMenu, so that entering the menu already finds
// it. The parameterised fixtures below inherit these helpers and run one table row per test, while
// the review test walks through its entries in order because each depends on the counter left by
// the last.
class MenuTest : public SceneTest {
protected:
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // Looked up afresh on each call, so it follows the menu now on stage; a test that must prove
    // the menu was not replaced keeps the earlier pointer and compares.
    MainScene* menu() { return layer<MainScene>(MAIN_LAYER_TAG); }
    // Each call runs a new scene and so counts as another entry into the menu, which the review
    // counter depends on.
    MainScene* openMenu() {
        h().run(MainScene::createScene());
        return menu();
    }
    // Needs a menu with at least one child. The cast gives null if the first child is no menu
    // item.
    static engine::MenuItem* onlyItem(engine::Menu* menuNode) {
        return dynamic_cast<engine::MenuItem*>(menuNode->getChildren().at(0));
    }
    // The start button, then the nickname panel's confirm button with the stored nickname in its field.
    void confirmNickname() {
        // Must be in the store before the tap, because the panel fills its field from there when
        // it opens. It must not be empty either: an empty nickname is refused and the panel would
        // stay.
        store()->setStringForKey("UDKey_Main_NICKNAME", "철수");
        h().tap(centreOf(onlyItem(menu()->startMenu)));
        // A failed ASSERT leaves only this helper, not the calling test, so callers check for the
        // popup again before they use it.
        ASSERT_NE(menu()->loginLayer, nullptr);
        ASSERT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_LOGIN);
        h().tap(centreOf(onlyItem(menu()->loginLayer->btnMenu)));
        h().frames(1);
    }
    // Which chapter is on stage (0 for none).
    int chapterOnStage() {
        // Tries the numbers in order and returns the first one found; 0 is free to mean none
        // because chapters start at 1.
        for (int chapter = 1; chapter <= 18; ++chapter)
            if (h().find({chapter}))
                return chapter;
        return 0;
    }
    // True only when both are on, so a false result shows that at least one of them is off, not
    // which.
    bool buttonsOn() { return menu()->startMenu->isEnabled() && menu()->appsList->isTouchEnabled(); }
};

TEST_F(MenuTest, AsksForAReviewOnTheSecondEntryEverAndOnlyThen) {
    // What one entry into the menu should show, and the counter it should leave in the store.
    struct Entry {
        bool prompt;
        int counterAfter;
    };
    // The first entry finds nothing stored and leaves 2. The second finds that 2, prompts and
    // leaves 3. From then on the 3 stays, so neither a new launch (third entry) nor the same one
    // (fourth) prompts again.
    const Entry entries[] = {{false, 2}, {true, 3}, {false, 3}, {false, 3}};
    int number = 0;
    for (const Entry& entry : entries) {
        SCOPED_TRACE("entry " + std::to_string(++number));
        // Every other entry comes in a new launch: the counter lives in the store, not in the process.
        if (number % 2)
            relaunch();
        // Forgets the calls of earlier entries, so the count of 1 below belongs to this entry's
        // answer alone.
        host->clear();
        MainScene* main = openMenu();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_Main_Review"), entry.counterAfter);
        EXPECT_EQ(main->popup != nullptr, entry.prompt);
        // The prompt blocks the menu's buttons while it is up, and answering it must turn them on
        // again.
        EXPECT_EQ(buttonsOn(), !entry.prompt);
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
        if (entry.prompt) {
            EXPECT_EQ(main->popup->tag, MainScene::POPUP_TAG_REVIEW);
            main->popup->rightBtnCallBack(nullptr);
            h().frames(1);
            EXPECT_EQ(main->popup, nullptr);
            EXPECT_TRUE(buttonsOn());
            EXPECT_EQ(host->count("JniShowAndroidMarket net.morvanlit.game"), 1);
        }
    }
}

TEST_F(MenuTest, EveryEntryLoopsTheMenuMusicAndClearsTheChapterThreeRetry) {
    // Set first, so that the false read afterwards can only come from entering the menu.
    environment()->isGameScene3Retry = true;
    openMenu();
    EXPECT_FALSE(environment()->isGameScene3Retry);
    EXPECT_EQ(h().runner().getAudio().currentTrack(), "sounds/sound_bgm_main.mp3");
    EXPECT_TRUE(h().runner().getAudio().isMusicLooping());
}

// One stored chapter and what confirming the nickname then leads to. Rows with a prompt carry 0 in
// chapterAtOnce, which the test doesn't read for them.
struct StageRow {
    const char* name;
    int stored; // 0: nothing stored
    bool prompt;
    int chapterAtOnce; // the chapter started without a prompt
};

// The border lies between 1 and 2: a value read as chapter 1 leaves nothing to continue, so -4
// starts at once like 1, while 99 is read as 18 and prompts like 2.
const StageRow kStageRows[] = {
    {"NothingStored", 0, false, 1}, {"ChapterOne", 1, false, 1},  {"BelowTheFirst", -4, false, 1},
    {"ChapterTwo", 2, true, 0},     {"ChapterThree", 3, true, 0}, {"PastTheLast", 99, true, 0},
};

class ContinuePrompt : public MenuTest, public ::testing::WithParamInterface<StageRow> {};

TEST_P(ContinuePrompt, FollowsTheStoredChapter) {
    const StageRow& row = GetParam();
    // Zero leaves the key unwritten, so that row covers a store without the key; a stored 0 is
    // covered by the StoredStage test.
    if (row.stored != 0)
        store()->setIntegerForKey("UDKey_GAME_STAGE", row.stored);
    openMenu();
    confirmNickname();

    // These rows end here, since the chapter has taken the menu's place and there is no prompt to
    // look at.
    if (!row.prompt) {
        EXPECT_EQ(chapterOnStage(), row.chapterAtOnce);
        EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "the chapter comes at once";
        return;
    }
    MainScene* main = menu();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->popup, nullptr);
    EXPECT_EQ(main->popup->tag, MainScene::POPUP_TAG_CONTINUE);
    // Unlike the review prompt, which leaves the code at SCENE_SCREEN_MAIN, this one has a screen
    // code of its own.
    EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_POPUP);
    EXPECT_EQ(main->loginLayer, nullptr);
    EXPECT_FALSE(buttonsOn());
}

INSTANTIATE_TEST_SUITE_P(StoredChapters, ContinuePrompt, ::testing::ValuesIn(kStageRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuTest, StartOverStoresChapterOneBeforeChapterOneStarts) {
    // 2 is the lowest stored chapter that brings the prompt, and it differs from the 1 that
    // starting over must write.
    store()->setIntegerForKey("UDKey_GAME_STAGE", 2);
    openMenu();
    confirmNickname();
    ASSERT_NE(menu()->popup, nullptr);

    // Chapter 1 raises the stored chapter only to its own number, so a 1 here was written before it came.
    menu()->popup->leftBtnCallBack(nullptr);
    // Read before the next frame runs, so the write has to come from the callback itself.
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE"), 1);
    h().frames(1);
    EXPECT_EQ(chapterOnStage(), 1);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE"), 1);
}

TEST_F(MenuTest, ContinueStartsTheStoredChapter) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 2);
    openMenu();
    confirmNickname();
    ASSERT_NE(menu()->popup, nullptr);
    // The right button continues and the left one starts over; swapping them would cost the player
    // the stored chapter.
    menu()->popup->rightBtnCallBack(nullptr);
    h().frames(1);
    EXPECT_EQ(chapterOnStage(), 2);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE"), 2);
}

// Needs no scene or fixture, because storedStage is static and reads straight from the store,
// which is opened here on a directory of its own.
TEST(StoredStage, IsReadAsTheNearestChapter) {
    harness::TempDir dir;
    ASSERT_TRUE(engine::UserDefault::getInstance()->init(dir.path()));
    // Values are clamped at both ends: -7 and 0 become 1, 9 stays 9, 19 and the largest int become
    // 18.
    const std::pair<int, int> rows[] = {{-7, 1}, {0, 1}, {1, 1}, {9, 9}, {18, 18}, {19, 18}, {2147483647, 18}};
    for (const auto& [stored, read] : rows) {
        engine::UserDefault::getInstance()->setIntegerForKey("UDKey_GAME_STAGE", stored);
        EXPECT_EQ(MainScene::storedStage(), read) << stored;
    }
    // The store is a single shared instance, so it is closed before dir goes out of scope and
    // later tests can open it elsewhere.
    engine::UserDefault::getInstance()->close();
}

// The back key at every screen of the menu, each reached the way the player reaches it.
enum class Screen { Menu, Nickname, ContinuePrompt, FullScreenPicture, Dialog };

// The code is the one expected just before the key is pressed; what should follow is decided by
// the switch in the test.
struct BackRow {
    const char* name;
    Screen screen;
    int code;
};

const BackRow kBackRows[] = {
    {"MainMenu", Screen::Menu, SCENE_SCREEN_MAIN},
    {"NicknamePanel", Screen::Nickname, SCENE_SCREEN_LOGIN},
    {"ContinuePrompt", Screen::ContinuePrompt, SCENE_SCREEN_POPUP},
    {"FullScreenPicture", Screen::FullScreenPicture, SCENE_SCREEN_START_FULL},
    {"RecommendedAppDialog", Screen::Dialog, SCENE_SCREEN_START_DIALOG},
};

class BackKey : public MenuTest, public ::testing::WithParamInterface<BackRow> {};

TEST_P(BackKey, ActsOnTheMenusScreen) {
    const BackRow& row = GetParam();
    // The two overlay screens need both lists filled. The package names differ because the dialog
    // skips the app the picture has just shown, and with the same name there would be no dialog.
    if (row.screen == Screen::FullScreenPicture || row.screen == Screen::Dialog) {
        StartInfo::IsShow = true;
        StartInfo::IsMTShow = true;
        AppsADSInfo::ADSList.pushBack(AppsADSInfoItem::create());
        AppsADSInfo::ADSList.at(0)->PackageName = "com.example.racing";
        AppsADSInfo::ADSDialogList.pushBack(AppsADSInfoItem::create());
        AppsADSInfo::ADSDialogList.at(0)->PackageName = "com.example.quiz";
    }
    // Stored for all rows but needed for the continue prompt, which doesn't come for chapter 1.
    store()->setIntegerForKey("UDKey_GAME_STAGE", 3);
    MainScene* main = openMenu();
    ASSERT_NE(main, nullptr);
    if (row.screen == Screen::Nickname)
        h().tap(centreOf(onlyItem(main->startMenu)));
    if (row.screen == Screen::ContinuePrompt)
        confirmNickname();
    // Closing the picture leads on to the dialog, so this row passes through the picture first.
    if (row.screen == Screen::Dialog)
        main->startPopup->closeBtnCallBack(nullptr);
    // Makes sure the row really stands on its screen, or the key would be tested somewhere else.
    ASSERT_EQ(environment()->getCurSceneScreen(), row.code);
    Start* overlay = main->startPopup;

    // Drops the calls made on the way here. Without this, a banner call from before the key press
    // could be taken for its result.
    host->clear();
    h().key(static_cast<int>(engine::KeyCode::Back));
    h().frames(1);

    ASSERT_EQ(menu(), main) << "the menu stays";
    // Leaving the app belongs to the bare menu; on the other screens the key must not reach the
    // host as an exit.
    EXPECT_EQ(host->count("JniAppExit"), row.screen == Screen::Menu ? 1 : 0);
    switch (row.screen) {
    case Screen::Menu:
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
        break;
    case Screen::Nickname:
    case Screen::ContinuePrompt:
        // Both are checked for both screens: back from the continue prompt goes to the menu
        // itself, not back to the nickname panel.
        EXPECT_EQ(main->loginLayer, nullptr);
        EXPECT_EQ(main->popup, nullptr);
        EXPECT_TRUE(buttonsOn());
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
        // A fresh panel opens on the next press of start.
        h().tap(centreOf(onlyItem(main->startMenu)));
        EXPECT_NE(main->loginLayer, nullptr);
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_LOGIN);
        break;
    case Screen::FullScreenPicture:
        // Exactly as the close button: on to the dialog, and the banner goes on.
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->fullScreenLayer, nullptr);
        ASSERT_NE(overlay->dialogRecord, nullptr);
        EXPECT_EQ(overlay->dialogRecord->PackageName, "com.example.quiz");
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_START_DIALOG);
        EXPECT_EQ(host->count("JniShowAdBanner true"), 1);
        break;
    case Screen::Dialog:
        ASSERT_NE(overlay, nullptr);
        EXPECT_NE(overlay->dialogLayer, nullptr) << "the dialog keeps the key to itself";
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_START_DIALOG);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(MenuScreens, BackKey, ::testing::ValuesIn(kBackRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The strip of recommended apps: as many buttons as both requests allow, spaced 159 apart.
struct StripRow {
    const char* name;
    int appsNum;
    int records;
    int buttons;
    float innerWidth;
};

// With four buttons the strip asks for 88 + 159 * 3 + 88 = 653, still under 720; five is the first
// number here that makes it wider than the view.
const StripRow kStripRows[] = {
    {"ThreeApps", 3, 3, 3, 720}, // 494 wide asked, but never narrower than the view
    {"FiveApps", 5, 5, 5, 812},  // 88 + 159 * 4 + 88
    {"MoreCountedThanListed", 5, 4, 4, 720},
    {"NegativeCount", -1, 2, 0, 720},
    {"NoApps", 0, 0, 0, 720},
};

class AppsStrip : public MenuTest, public ::testing::WithParamInterface<StripRow> {};

TEST_P(AppsStrip, ShowsTheAppsBothRequestsAllow) {
    const StripRow& row = GetParam();
    AppsInfo::AppsNum = row.appsNum;
    for (int i = 0; i < row.records; ++i) {
        AppsInfoItem* app = AppsInfoItem::create();
        app->PackageName = "com.example.app" + std::to_string(i);
        app->AppName = "앱 " + std::to_string(i);
        AppsInfo::AppsList.pushBack(app);
    }
    MainScene* main = openMenu();
    ASSERT_NE(main, nullptr);

    int buttons = 0;
    // Goes through the records rather than the expected buttons, so a button built beyond the
    // count is found too. With a count of 5 and 4 records, tags 0 to 3 are looked up.
    for (int i = 0; i < row.records; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(main->appsList->getChildByTag(i));
        if (!button)
            continue;
        ++buttons;
        // The tag is also the place in the strip: the third button, tag 2, stands at 88 + 318 =
        // 406.
        EXPECT_FLOAT_EQ(button->getPositionX(), 88.0f + 159.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(button->getPositionY(), 97.0f);
        // The icon and the highlight are children of the strip beside the button, not inside it,
        // and are found by their own tag base plus the same index.
        EXPECT_NE(main->appsList->getChildByTag(MainScene::ICON_TAG_BASE + i), nullptr);
        EXPECT_NE(main->appsList->getChildByTag(MainScene::HIGHLIGHT_TAG_BASE + i), nullptr);
    }
    EXPECT_EQ(buttons, row.buttons);
    EXPECT_FLOAT_EQ(main->appsList->getInnerContainerSize().width, row.innerWidth);
}

INSTANTIATE_TEST_SUITE_P(Counts, AppsStrip, ::testing::ValuesIn(kStripRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuTest, AnAppButtonsHighlightGoesOnADragOfMoreThanThirtyAndTheStoreOpensOnRelease) {
    // The second name is no package name: its button must react to touch like the other, but its
    // release must not reach the host.
    const std::pair<const char*, bool> apps[] = {{"com.example.puzzle", true}, {"intent://evil", false}};
    AppsInfo::AppsNum = 2;
    for (const auto& [name, valid] : apps) {
        AppsInfoItem* app = AppsInfoItem::create();
        app->PackageName = name;
        AppsInfo::AppsList.pushBack(app);
    }
    MainScene* main = openMenu();
    ASSERT_NE(main, nullptr);

    for (int i = 0; i < 2; ++i) {
        // The two sides of the limit: at exactly 30 the highlight stays, at 31 it goes.
        for (const float drag : {30.0f, 31.0f}) {
            SCOPED_TRACE(std::to_string(i) + " dragged " + std::to_string(drag));
            host->clear();
            engine::Node* button = main->appsList->getChildByTag(i);
            engine::Node* highlight = main->appsList->getChildByTag(MainScene::HIGHLIGHT_TAG_BASE + i);
            // Below the middle, clear of the icon (and of its retry button, as the test has no pictures).
            const engine::Vec2 from = centreOf(button) - engine::Vec2(0, 60);
            // Along the strip's cross axis, so the strip itself does not take the drag over.
            h().down(from);
            EXPECT_TRUE(highlight->isVisible());
            h().move(from + engine::Vec2(0, drag));
            EXPECT_EQ(highlight->isVisible(), drag <= 30.0f);
            // Started just before the release, so the refusal counted below comes from the release
            // and not from the press or the drag.
            harness::LogCapture logs;
            h().up(from + engine::Vec2(0, drag));
            EXPECT_FALSE(highlight->isVisible());
            // The drag distance plays no part here: even after 31, when the highlight has gone,
            // the release still opens the store.
            EXPECT_EQ(host->count("JniShowAndroidMarket"), apps[i].second ? 1 : 0);
            if (apps[i].second) {
                // Read only for the valid name, since the refused one is expected to leave no such
                // call to look at.
                EXPECT_EQ(host->calls().back(), std::string("JniShowAndroidMarket ") + apps[i].first);
            } else {
                EXPECT_EQ(logs.count("not a package name"), 1);
            }
        }
    }
}

} // namespace
