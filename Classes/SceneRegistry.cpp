// The one place that knows every scene: the definitions of the way between scenes declared in Scenes.h.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "chapters/GameScene1.h"
#include "chapters/GameScene10.h"
#include "chapters/GameScene11.h"
#include "chapters/GameScene12.h"
#include "chapters/GameScene13.h"
#include "chapters/GameScene14.h"
#include "chapters/GameScene15.h"
#include "chapters/GameScene16.h"
#include "chapters/GameScene17.h"
#include "chapters/GameScene18.h"
#include "chapters/GameScene2.h"
#include "chapters/GameScene3.h"
#include "chapters/GameScene4.h"
#include "chapters/GameScene5.h"
#include "chapters/GameScene6.h"
#include "chapters/GameScene7.h"
#include "chapters/GameScene8.h"
#include "chapters/GameScene9.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "scenes/IntroScene.h"
#include "scenes/MainScene.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"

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

// Every PNG directly in the asset folder (a name ending in "/"), in name order, held in pictures.
void holdPicturesIn(const std::string& folder, Vector<Texture*>& pictures) {
    std::vector<std::string> names;
    for (const std::string& dir : FileUtils::getInstance().getSearchPaths()) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(dir + folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().extension() == ".png" && it->is_regular_file(error))
                names.push_back(folder + it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names)
        pictures.pushBack(TextureCache::getInstance().addImage(name));
}

} // namespace

void decodeChapterPicturesAhead(int stage, Vector<Texture*>& pictures) {
    if (stage < SCENE_SCREEN_GAME_FIRST || stage > SCENE_SCREEN_GAME_LAST)
        return;
    holdPicturesIn("images/game/", pictures);
    holdPicturesIn("images/game" + std::to_string(stage) + "/", pictures);
}

void decodeMenuPicturesAhead(Vector<Texture*>& pictures) {
    holdPicturesIn("images/main/", pictures);
    holdPicturesIn("images/", pictures);
}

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
