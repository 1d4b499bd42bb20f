#include "GameScene17.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 17;
} // namespace

Scene* GameScene17::createScene() {
    return TQStage::createChapterScene<GameScene17>(kChapter);
}

GameScene17* GameScene17::create() {
    return TQStage::createChapter<GameScene17>();
}

// Stands in until the news is built: it reports itself and shows its room, nothing more.
GameScene17::GameScene17() {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene17::~GameScene17() = default;

bool GameScene17::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}
