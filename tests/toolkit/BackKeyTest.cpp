// The back key acts on the current screen code: chapters go to the main menu at once, the menu closes the app,
// the menu's overlays close, the endings and the recommended-app dialog keep it; one press is one action.

#include <cctype>

#include "GameFixture.h"
#include "chapters/GameScene1.h"
#include "chapters/GameScene2.h"
#include "engine/Scene.h"
#include "scenes/MainScene.h"
#include "toolkit/TQNatives.h"
#include "toolkit/TQStageDirections.h"

using namespace game_test;

namespace {

// What is on stage when the key comes.
enum class Stage { Chapter, MainMenu, NoMainLayer };
// What the key is expected to do.
enum class Outcome { ToMainMenu, AppExit, ScreenBackToMenu, Nothing };

struct BackRow {
    const char* name;
    int code;
    Stage stage;
    Outcome outcome;
};

const BackRow kBackRows[] = {
    {"no chapter below the first", 0, Stage::Chapter, Outcome::Nothing},
    {"first chapter", 1, Stage::Chapter, Outcome::ToMainMenu},
    {"last chapter", 18, Stage::Chapter, Outcome::ToMainMenu},
    {"ending", 20, Stage::Chapter, Outcome::Nothing},
    {"main menu", 1001, Stage::MainMenu, Outcome::AppExit},
    {"launch, before any menu", 1001, Stage::NoMainLayer, Outcome::AppExit},
    {"nickname layer", 1002, Stage::MainMenu, Outcome::ScreenBackToMenu},
    {"nickname layer, menu layer missing", 1002, Stage::NoMainLayer, Outcome::Nothing},
    {"continue prompt", 1003, Stage::MainMenu, Outcome::ScreenBackToMenu},
    {"continue prompt, menu layer missing", 1003, Stage::NoMainLayer, Outcome::Nothing},
    {"full-screen overlay, none held", 5001, Stage::MainMenu, Outcome::Nothing},
    {"full-screen overlay, menu layer missing", 5001, Stage::NoMainLayer, Outcome::Nothing},
    {"recommended-app dialog", 5002, Stage::MainMenu, Outcome::Nothing},
    {"unknown code between chapters and endings", 19, Stage::Chapter, Outcome::Nothing},
    {"unknown code", 4242, Stage::MainMenu, Outcome::Nothing},
};

class BackKey : public GameTest, public ::testing::WithParamInterface<BackRow> {};

TEST_P(BackKey, ActsOnTheScreenCode) {
    const BackRow& row = GetParam();
    RecordingHost host;
    host.answerAllVoid();

    // The menu's own launch overlays are its business; here the menu comes without them.
    environment()->isStartPopupShown = true;
    engine::Scene* scene = nullptr;
    switch (row.stage) {
    case Stage::Chapter:
        scene = GameScene2::createScene();
        break;
    case Stage::MainMenu:
        scene = MainScene::createScene();
        break;
    case Stage::NoMainLayer:
        scene = engine::Scene::create();
        break;
    }
    h().run(scene);
    environment()->setCurSceneScreen(row.code);

    NativeJniOnBackPressed();
    h().frames(1);

    const bool menuUp = h().scene() != scene && h().find({MAIN_LAYER_TAG}) != nullptr;
    EXPECT_EQ(menuUp, row.outcome == Outcome::ToMainMenu);
    EXPECT_FALSE(director()->isInTransition()) << "the menu comes at once, without a fade";
    EXPECT_EQ(host.count("JniAppExit"), row.outcome == Outcome::AppExit ? 1 : 0);

    int expectedCode = row.code;
    if (row.outcome == Outcome::ToMainMenu || row.outcome == Outcome::ScreenBackToMenu)
        expectedCode = SCENE_SCREEN_MAIN;
    EXPECT_EQ(environment()->getCurSceneScreen(), expectedCode);
}

INSTANTIATE_TEST_SUITE_P(EveryScreenCode, BackKey, ::testing::ValuesIn(kBackRows), [](const auto& testInfo) {
    std::string name;
    for (const char* c = testInfo.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// A chapter hears the key itself; pressing and releasing it once leaves the chapter and nothing more (a second
// action at the menu's code would close the app).
TEST_F(GameTest, OnePressInAChapterGoesToTheMenuOnce) {
    RecordingHost host;
    host.answerAllVoid();
    environment()->isStartPopupShown = true;
    h().run(GameScene2::createScene());

    h().key(static_cast<int>(engine::KeyCode::Back));

    EXPECT_NE(h().find({MAIN_LAYER_TAG}), nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
    h().frames(2);
    EXPECT_EQ(host.count("JniAppExit"), 0);
}

// During the 2-second fade the code is already the incoming chapter's, and the key, by either road, leaves it for
// the menu once.
TEST_F(GameTest, BackDuringAChapterFadeLeavesTheIncomingChapterOnce) {
    for (const bool byKeyEvent : {true, false}) {
        SCOPED_TRACE(byKeyEvent ? "key event" : "host callback");
        RecordingHost host;
        host.answerAllVoid();
        environment()->isStartPopupShown = true;
        h().run(GameScene1::createScene());
        TQStage::chapterFade(GameScene2::createScene());
        h().seconds(0.5);
        ASSERT_TRUE(director()->isInTransition());
        ASSERT_EQ(environment()->getCurSceneScreen(), 2);

        if (byKeyEvent) {
            h().key(static_cast<int>(engine::KeyCode::Back));
        } else {
            NativeJniOnBackPressed();
            h().frames(1);
        }
        h().frames(2);

        EXPECT_FALSE(director()->isInTransition());
        EXPECT_NE(h().find({MAIN_LAYER_TAG}), nullptr);
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
        EXPECT_EQ(host.count("JniAppExit"), 0);
    }
}

} // namespace
