#include "chapters/GameScene10.h"

#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 10;

// Every line is the player's, on the left plate under his nickname.
const char* const kLines[] = {
    /* 0 */ "휴~ 드디어 도착했다!",
    /* 1 */ "구름 위를 그렇게 뛰어다녔더니 다리가 후들후들하네. 하하하!",
    /* 2 */ "아 맞다, 에어컨! 전기 요금 폭탄 맞기 전에 얼른 집에 가서 꺼야지. 뛰어가자!",
};

const char* const kMusic = "sounds/sound_bgm_game10.mp3";
const char* const kJumpSound = "sounds/sound_jump.wav";

// Where his feet come down: the ground line just above the dialogue box, a little right of the middle.
const float kLandLeft = 400;
const float kGround = 376;
// He starts small and high beyond the right edge, as if still far away in the sky.
const float kStartHeightAboveSelf = 730;
const float kStartScale = 0.3f;
const float kFlightDelay = 0.5f;
const float kFlightSeconds = 1.5f;
const float kHopSeconds = 0.5f;
const float kHopHeight = 30;
// The dash home leaves him this far past the left edge before the screen fades.
const float kRunOffMargin = 30;
const float kRunSeconds = 1.0f;
const float kRunTilt = 2;
const float kRunTiltSeconds = 0.2f;
const int kRunTilts = 3;

} // namespace

Scene* GameScene10::createScene() {
    return TQStage::createChapterScene<GameScene10>(kChapter);
}

GameScene10* GameScene10::create() {
    return TQStage::createChapter<GameScene10>();
}

GameScene10::GameScene10() : itemMenu(nullptr), textIndex(0), player(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene10::~GameScene10() = default;

bool GameScene10::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    player = Sprite::create("images/game10/game10_player.png");
    const Size size = player->getContentSize();
    player->setAnchorPoint(Vec2(0.5f, 0.5f));
    player->setPosition(winSize.width + size.width / 2, size.height + kStartHeightAboveSelf);
    player->setScale(kStartScale);
    addChild(player, 0);
    return true;
}

void GameScene10::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene10::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kMusic, true);
}

// The music is left playing: it carries the player home until chapter 11 plays its own.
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
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;
    switch (textIndex) {
    case 1:
    case 2:
        startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
        break;
    case 3:
        TQStage::hideTextBox(this);
        runOff();
        break;
    default:
        break;
    }
    return true;
}

// One full anticlockwise turn while he grows to full size on the way down, so that he ends upright with his
// lower left corner on the landing spot; a hop, and he speaks.
void GameScene10::gameStart() {
    const Size size = player->getContentSize();
    const Vec2 landing(kLandLeft + size.width / 2, kGround + size.height / 2);
    player->runAction(Sequence::create(
        DelayTime::create(kFlightDelay),
        Spawn::create(MoveTo::create(kFlightSeconds, landing), ScaleTo::create(kFlightSeconds, 1.0f),
                      RotateBy::create(kFlightSeconds, -360)),
        CallFunc::create([] { TQUtils::playEffect(kJumpSound); }),
        JumpBy::create(kHopSeconds, Vec2(0, 0), kHopHeight, 1), CallFunc::create([this] { landed(); })));
}

// From here on he stands on his feet, so the pulse of his lines grows him from the ground up.
void GameScene10::landed() {
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(player->getPositionX(), kGround);
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
}

// The dash home at the height he stands, waddling as he goes; he is still leaning when the screen fades.
void GameScene10::runOff() {
    const float offLeft = -player->getContentSize().width / 2 - kRunOffMargin;
    player->runAction(Sequence::create(MoveTo::create(kRunSeconds, Vec2(offLeft, player->getPositionY())),
                                       CallFunc::create([] { TQStage::chapterFade(chapterScene(11)); })));
    player->runAction(Repeat::create(
        Sequence::create(RotateTo::create(kRunTiltSeconds, -kRunTilt), RotateTo::create(kRunTiltSeconds, kRunTilt)),
        kRunTilts));
}
