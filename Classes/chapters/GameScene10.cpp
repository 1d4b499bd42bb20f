#include "GameScene10.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 10;
} // namespace

Scene* GameScene10::createScene() {
    return TQStage::createChapterScene<GameScene10>(kChapter);
}

GameScene10* GameScene10::create() {
    return TQStage::createChapter<GameScene10>();
}

// Stands in until the landing is built: it reports itself and shows its ground, nothing more.
GameScene10::GameScene10() : itemMenu(nullptr), textIndex(0), player(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene10::~GameScene10() = default;

bool GameScene10::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene10::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene10::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene10::onExit() {
    TQGameLayer::onExit();
}

void GameScene10::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene10::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene10::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene10::gameStart() {}

void GameScene10::landed() {}

void GameScene10::runOff() {}
