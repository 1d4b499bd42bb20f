// The way between scenes: every chapter by its number, the menu and the launch, and a chapter that does not exist.

#include "GameFixture.h"
#include "IntroScene.h"
#include "MainScene.h"
#include "Scenes.h"
#include "TestFiles.h"
#include "engine/Scene.h"

using namespace game_test;

namespace {

using SceneRegistry = GameTest;

TEST_F(SceneRegistry, EveryChapterComesByItsNumber) {
    for (int stage = 1; stage <= 18; ++stage) {
        SCOPED_TRACE(stage);
        engine::Scene* scene = chapterScene(stage);
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(dynamic_cast<TQGameLayer*>(scene->getChildByTag(stage)), nullptr);
        EXPECT_EQ(environment()->getCurSceneScreen(), stage) << "the chapter reports its own number";
    }
}

TEST_F(SceneRegistry, AChapterThatDoesNotExistIsLoggedAndGivesTheMenu) {
    for (int stage : {0, -1, 19, 1001}) {
        SCOPED_TRACE(stage);
        harness::LogCapture log;
        engine::Scene* scene = chapterScene(stage);
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(dynamic_cast<MainScene*>(scene->getChildByTag(MAIN_LAYER_TAG)), nullptr);
        EXPECT_EQ(log.count("there is no chapter " + std::to_string(stage) + ";"), 1);
    }
}

TEST_F(SceneRegistry, TheMenuAndTheLaunchComeWithTheirLayers) {
    EXPECT_NE(dynamic_cast<MainScene*>(mainMenuScene()->getChildByTag(MAIN_LAYER_TAG)), nullptr);
    EXPECT_NE(dynamic_cast<IntroScene*>(introScene()->getChildByTag(INTRO_LAYER_TAG)), nullptr);
}

} // namespace
