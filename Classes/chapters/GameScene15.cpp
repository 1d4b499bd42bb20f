#include "GameScene15.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 15;
} // namespace

Scene* GameScene15::createScene() {
    return TQStage::createChapterScene<GameScene15>(kChapter);
}

GameScene15* GameScene15::create() {
    return TQStage::createChapter<GameScene15>();
}

// Stands in until the street is built: it reports itself and shows its street, nothing more.
GameScene15::GameScene15()
    : menu(nullptr), textIndex(0), player(nullptr), eye(nullptr), woman(nullptr), bag(nullptr),
      womanTouchable(false) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene15::~GameScene15() = default;

bool GameScene15::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene15::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene15::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene15::onExit() {
    TQGameLayer::onExit();
}

void GameScene15::gameStart() {}

void GameScene15::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene15::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene15::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

bool GameScene15::onTouchBegan(Touch*, Event*) {
    return false;
}

void GameScene15::onTouchMoved(Touch*, Event*) {}

void GameScene15::onTouchEnded(Touch*, Event*) {}

void GameScene15::playerSays() {}
void GameScene15::womanSays() {}
void GameScene15::startPatrol() {}
void GameScene15::womanTapped() {}
void GameScene15::womanArrived() {}
void GameScene15::womanSpeaks() {}
void GameScene15::womanShoves() {}
