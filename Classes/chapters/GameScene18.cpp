#include "GameScene18.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 18;
} // namespace

Scene* GameScene18::createScene() {
    return TQStage::createChapterScene<GameScene18>(kChapter);
}

GameScene18* GameScene18::create() {
    return TQStage::createChapter<GameScene18>();
}

GameScene18::GameScene18()
    : itemMenu(nullptr), textIndex(0), player(nullptr), playerEye(nullptr), god(nullptr), godSleep(nullptr),
      sleepBubble(nullptr), godBtn(nullptr), endingLayer(nullptr), nudgeCount(0), endingMenu(nullptr),
      mainBtn(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene18::~GameScene18() = default;

// Stand-in while the chapter is being built: an empty stage.
bool GameScene18::init() {
    return TQGameLayer::init();
}

void GameScene18::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene18::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene18::onExit() {
    TQGameLayer::onExit();
}

void GameScene18::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene18::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene18::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene18::gameStart() {}
void GameScene18::godBtnCallBack(Ref*) {}
void GameScene18::mainGoBtnCallBack(Ref*) {}
void GameScene18::playerSays() {}
void GameScene18::godSays() {}
void GameScene18::setEyesOpen(bool) {}
void GameScene18::blink() {}
void GameScene18::eyeGlance() {}
void GameScene18::startNudgeGame() {}
void GameScene18::nudgeEnd() {}
void GameScene18::wakeUp() {}
void GameScene18::showSleeping(bool) {}
void GameScene18::startEnding() {}
void GameScene18::endingMessage() {}
void GameScene18::endingButton() {}
