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
GameScene17::GameScene17()
    : itemMenu(nullptr), textIndex(0), player(nullptr), playerEye(nullptr), tvBg(nullptr), tvStartBg(nullptr),
      news1Title(nullptr), newsGirl(nullptr), newsLayer(nullptr), news1Bg(nullptr), newsFrame(nullptr),
      news1Man(nullptr), news1Truck(nullptr), news1Car(nullptr), news1Effect(nullptr), news1Talk(nullptr),
      news2Title(nullptr), news2Bg(nullptr), news2Star(nullptr), news2StarTalk(nullptr), news2CrowdTalk(nullptr),
      news3Title(nullptr), news3Bg(nullptr), news3Anchor(nullptr), news3AnchorTalk(nullptr), news3Girl(nullptr),
      news3GirlTalk1(nullptr), news3GirlTalk2(nullptr), news3Man1(nullptr), news3Man2(nullptr), news3Mic(nullptr),
      tvBtn(nullptr), endingLayer(nullptr), endingMenu(nullptr), mainBtn(nullptr), foreigner(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene17::~GameScene17() = default;

bool GameScene17::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene17::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene17::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene17::onExit() {
    TQGameLayer::onExit();
}

void GameScene17::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene17::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene17::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene17::gameStart() {}

void GameScene17::tvBtnCallBack(Ref*) {}

void GameScene17::mainGoBtnCallBack(Ref*) {}
