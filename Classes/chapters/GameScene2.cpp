#include "GameScene2.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 2;
}

Scene* GameScene2::createScene() {
    return TQStage::createChapterScene<GameScene2>(kChapter);
}

GameScene2* GameScene2::create() {
    return TQStage::createChapter<GameScene2>();
}

GameScene2::GameScene2() {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

bool GameScene2::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}
