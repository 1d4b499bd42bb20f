// The one place that knows every scene: the definitions of the way between scenes declared in Scenes.h.

#include <iterator>

#include "GameScene1.h"
#include "GameScene10.h"
#include "GameScene11.h"
#include "GameScene12.h"
#include "GameScene13.h"
#include "GameScene14.h"
#include "GameScene15.h"
#include "GameScene16.h"
#include "GameScene17.h"
#include "GameScene18.h"
#include "GameScene2.h"
#include "GameScene3.h"
#include "GameScene4.h"
#include "GameScene5.h"
#include "GameScene6.h"
#include "GameScene7.h"
#include "GameScene8.h"
#include "GameScene9.h"
#include "IntroScene.h"
#include "MainScene.h"
#include "Scenes.h"
#include "TQEnvironment.h"
#include "engine/Log.h"

using namespace engine;

namespace {

using SceneMaker = Scene* (*)();

// The chapters in story order; chapter N is at N - 1.
const SceneMaker kChapterScenes[] = {
    GameScene1::createScene,  GameScene2::createScene,  GameScene3::createScene,  GameScene4::createScene,
    GameScene5::createScene,  GameScene6::createScene,  GameScene7::createScene,  GameScene8::createScene,
    GameScene9::createScene,  GameScene10::createScene, GameScene11::createScene, GameScene12::createScene,
    GameScene13::createScene, GameScene14::createScene, GameScene15::createScene, GameScene16::createScene,
    GameScene17::createScene, GameScene18::createScene,
};
static_assert(std::size(kChapterScenes) == SCENE_SCREEN_GAME_LAST - SCENE_SCREEN_GAME_FIRST + 1,
              "one scene for every chapter's screen code");

} // namespace

Scene* chapterScene(int stage) {
    if (stage < SCENE_SCREEN_GAME_FIRST || stage > SCENE_SCREEN_GAME_LAST) {
        // Nothing in the game asks for such a chapter; the menu is the one screen every player can go on from.
        logf("scenes: there is no chapter %d; the main menu instead", stage);
        return mainMenuScene();
    }
    return kChapterScenes[stage - SCENE_SCREEN_GAME_FIRST]();
}

Scene* mainMenuScene() {
    return MainScene::createScene();
}

Scene* introScene() {
    return IntroScene::createScene();
}
