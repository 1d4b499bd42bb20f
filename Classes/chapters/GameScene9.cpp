#include "GameScene9.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 9;
} // namespace

Scene* GameScene9::createScene() {
    return TQStage::createChapterScene<GameScene9>(kChapter);
}

GameScene9* GameScene9::create() {
    return TQStage::createChapter<GameScene9>();
}

// Stands in until the cloud jump is built: it reports itself and shows its sky, nothing more.
GameScene9::GameScene9() {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene9::~GameScene9() = default;

bool GameScene9::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}
