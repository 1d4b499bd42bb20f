#include "GameScene8.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"

using namespace engine;

namespace {
const int kChapter = 8;
} // namespace

Scene* GameScene8::createScene() {
    return TQStage::createChapterScene<GameScene8>(kChapter);
}

GameScene8* GameScene8::create() {
    return TQStage::createChapter<GameScene8>();
}

GameScene8::GameScene8()
    : itemMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), treeItem(nullptr), background(nullptr),
      effect(nullptr), effect2(nullptr), wasteBasketItem(nullptr), manItem(nullptr), returnMan(nullptr),
      coffee(nullptr), exampleTitle(nullptr), example1(nullptr), example2(nullptr), exampleMenu(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene8::~GameScene8() = default;

bool GameScene8::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene8::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene8::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene8::onExit() {
    TQGameLayer::onExit();
}

void GameScene8::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene8::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene8::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene8::treeBtnCallBack(Ref*) {}
void GameScene8::wasteBasketBtnCallBack(Ref*) {}
void GameScene8::manBtnCallBack(Ref*) {}
void GameScene8::gameStart() {}
void GameScene8::exampleCallBack1(Ref*) {}
void GameScene8::exampleCallBack2(Ref*) {}
void GameScene8::playerSays() {}
void GameScene8::returningManSays() {}
void GameScene8::bumpReaction(Node*, bool) {}
void GameScene8::moveSpinToStreet() {}
void GameScene8::spin(const std::function<void()>&) {}
void GameScene8::treeVanishes() {}
void GameScene8::manVanishes(bool) {}
void GameScene8::manComesBack() {}
void GameScene8::showChoice() {}
void GameScene8::hideChoice() {}
