#include "GameScene7.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

// The room is still being furnished; for now the chapter only reports itself.

Scene* GameScene7::createScene() {
    return TQStage::createChapterScene<GameScene7>(7);
}

GameScene7* GameScene7::create() {
    return TQStage::createChapter<GameScene7>();
}

GameScene7::GameScene7()
    : choiceMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), choiceTitle(nullptr), answer1(nullptr),
      answer2(nullptr), phone(nullptr), phoneEffect(nullptr), phoneTarget(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(7);
}

GameScene7::~GameScene7() = default;

bool GameScene7::init() {
    return TQGameLayer::init();
}

void GameScene7::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene7::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene7::onExit() {
    TQGameLayer::onExit();
}

void GameScene7::onAcceleration(Acceleration*, Event*) {}

void GameScene7::gameStart() {}

void GameScene7::exampleCallBack1(Ref*) {}

void GameScene7::exampleCallBack2(Ref*) {}

void GameScene7::answer(const std::string&) {}

void GameScene7::speak() {}

void GameScene7::showPhone() {}

void GameScene7::startTiltGame() {}

void GameScene7::phoneArrived() {}

void GameScene7::tiltFallback() {}

void GameScene7::finishTiltGame() {}

void GameScene7::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene7::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene7::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}
