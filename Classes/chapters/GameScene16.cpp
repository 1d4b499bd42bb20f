#include "GameScene16.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
const int kChapter = 16;
} // namespace

Scene* GameScene16::createScene() {
    return TQStage::createChapterScene<GameScene16>(kChapter);
}

GameScene16* GameScene16::create() {
    return TQStage::createChapter<GameScene16>();
}

// Stands in until the room is built: it reports itself and shows its background, nothing more.
GameScene16::GameScene16()
    : itemMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), shoutText(nullptr), gaugeFrame(nullptr),
      gaugeFill(nullptr), god(nullptr), godEffect(nullptr), gaugeValue(0), example0(nullptr), example1(nullptr),
      example2(nullptr), exampleMenu(nullptr), blackLayer(nullptr), phone(nullptr), prayerList(nullptr),
      wishPopup(nullptr), wishIndex(0) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene16::~GameScene16() = default;

bool GameScene16::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene16::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene16::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene16::onExit() {
    TQGameLayer::onExit();
}

void GameScene16::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene16::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene16::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene16::gameStart() {}
void GameScene16::mouthBtnCallBack(Ref*) {}
void GameScene16::tick(float) {}
void GameScene16::exampleCallBack0(Ref*) {}
void GameScene16::exampleCallBack1(Ref*) {}
void GameScene16::exampleCallBack2(Ref*) {}
void GameScene16::spriteAdd(std::string, float, float, Vector<Sprite*>&) {}
void GameScene16::touchEvent(Ref*, ui::TouchEventType) {}
void GameScene16::scrollEnable() {}
void GameScene16::scrollDisable() {}
void GameScene16::showGooglePopup(std::string) {}
void GameScene16::googleNoCallBack(Ref*) {}
void GameScene16::googleYesCallBack(Ref*) {}
