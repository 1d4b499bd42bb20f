#include "GameScene11.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"
#include "TQUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

using namespace engine;

// A stand-in until the room and the money rain are built: the chapter shows its room and nothing more.

namespace {
const int kChapter = 11;
}

Scene* GameScene11::createScene() {
    return TQStage::createChapterScene<GameScene11>(kChapter);
}

GameScene11* GameScene11::create() {
    return TQStage::createChapter<GameScene11>();
}

GameScene11::GameScene11()
    : menu(nullptr), textIndex(0), player(nullptr), eye(nullptr), wind1(nullptr), wind2(nullptr), rcBtn(nullptr),
      barBg(nullptr), barFill(nullptr), leftLabel(nullptr), rightLabel(nullptr), progressLabel(nullptr),
      moneyPocketMenu(nullptr), moneyIdx(0), moneyPocketIdx(0), moneyPocketGetCnt(0), isVerdictTaken(false) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene11::~GameScene11() = default;

bool GameScene11::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene11::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene11::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene11::onExit() {
    TQGameLayer::onExit();
    TQUtils::stopBackgroundMusic();
}

void GameScene11::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene11::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene11::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene11::gameStart() {}
void GameScene11::rcBtnCallBack(Ref*) {}
void GameScene11::showMoney() {}
void GameScene11::showMoneyPocket() {}
void GameScene11::showMoneyPocketBtnCallBack(Ref*) {}
void GameScene11::gameSuccess() {}
void GameScene11::playerSays() {}
void GameScene11::startMoneyRain() {}
void GameScene11::moneyPocketLanded(MenuItem*) {}
void GameScene11::armVerdict() {}
bool GameScene11::isAnyPocketFalling() const {
    return false;
}
