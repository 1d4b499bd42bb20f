#include "GameScene5.h"

#include "TQEnvironment.h"
#include "TQMenuItemLabel.h"
#include "TQStageDirections.h"
#include "engine/LayerColor.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
const int kChapter = 5;
} // namespace

Scene* GameScene5::createScene() {
    return TQStage::createChapterScene<GameScene5>(kChapter);
}

GameScene5* GameScene5::create() {
    return TQStage::createChapter<GameScene5>();
}

GameScene5::GameScene5()
    : exampleMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), wallet(nullptr), money(nullptr),
      foreigner(nullptr), stolenWallet(nullptr), grandpa(nullptr), grandpaProp(nullptr), grandpaPropStingy(nullptr),
      grandpaPropGenerous(nullptr), blackLayer(nullptr), exampleTitle(nullptr), example1(nullptr), example2(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene5::~GameScene5() = default;

bool GameScene5::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene5::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene5::onExit() {
    TQGameLayer::onExit();
}

void GameScene5::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene5::gameStart() {}
void GameScene5::exampleCallBack1(Ref*) {}
void GameScene5::exampleCallBack2(Ref*) {}
void GameScene5::buttonEnable() {
    TQGameLayer::buttonEnable();
}
void GameScene5::buttonDisable() {
    TQGameLayer::buttonDisable();
}
bool GameScene5::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}
void GameScene5::foreignerWalksIn() {}
void GameScene5::theft() {}
void GameScene5::grandpaWalksIn() {}
void GameScene5::showChoice() {}
void GameScene5::hideChoice() {}
void GameScene5::answer(bool) {}
void GameScene5::repeatFade() {}
void GameScene5::resetForQuestion() {}
void GameScene5::eyeGlanceLeft() {}
void GameScene5::playerSays() {}
void GameScene5::grandpaSays() {}
