#include "GameScene14.h"

#include "TQEnvironment.h"
#include "TQStageDirections.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
const int kChapter = 14;
} // namespace

Scene* GameScene14::createScene() {
    return TQStage::createChapterScene<GameScene14>(kChapter);
}

GameScene14* GameScene14::create() {
    return TQStage::createChapter<GameScene14>();
}

// Stands in until the café is built: it reports itself and shows its café, nothing more.
GameScene14::GameScene14()
    : menu(nullptr), textIndex(0), player(nullptr), eye(nullptr), cup1(nullptr), cup2(nullptr),
      friendSprite(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene14::~GameScene14() = default;

bool GameScene14::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);
    return true;
}

void GameScene14::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene14::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
}

void GameScene14::onExit() {
    TQGameLayer::onExit();
}

void GameScene14::gameStart() {}

void GameScene14::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene14::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene14::textBgBtnCallBackIsTextShowing(Ref* sender) {
    TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
    return true;
}

void GameScene14::playerSays() {}
void GameScene14::friendSays() {}
void GameScene14::addBubble(const std::string&, bool, float, float) {}
void GameScene14::playerDrinks() {}
void GameScene14::friendDrinks() {}
void GameScene14::firstBubbles() {}
void GameScene14::bubbleRush() {}
void GameScene14::popBubble(int, float, const Vec2*, bool) {}
void GameScene14::dizzyLeave() {}
