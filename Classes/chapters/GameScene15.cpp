#include "chapters/GameScene15.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 15;

// The player hears the prayers without knowing what they are, and asks the one passer-by. Lines 0, 1 and 3 are
// his (left plate, his nickname); lines 2 and 4 are the woman's (right plate).
const char* const kLines[] = {
    /* 0 */ "뭐지? 갑자기 어디서 이상한 소리가 막 들리는데...?",
    /* 1 */ "저기요! 저기요!",
    /* 2 */ "저 남자친구 있어요~ 말 걸어 주셔서 고마워요. 제가 예쁜 건 남자친구가 잘 알아요.",
    /* 3 */ "아니, 그게 아니라요! 혹시 이 소리 안 들리세요? 들리시죠? 네?",
    /* 4 */ "무슨 소리요? 아무것도 안 들리는데요? 저 지금 엄청 바쁘거든요. 별 이상한 사람 다 보겠네...",
};

const char* const kWomanName = "이쁜언니";

const char* const kPlayerImage = "images/game11/game11_player.png";
const char* const kEyeImage = "images/game11/game11_player_eye.png";
const char* const kWomanImage = "images/game15/game15_girl1.png";
const char* const kWomanStopsImage = "images/game15/game15_girl2.png";
const char* const kBagImage = "images/game15/game15_bag.png";

const char* const kMusic = "sounds/sound_bgm_game6.mp3";
const char* const kCaughtSound = "sounds/sound_tree_attack2.mp3";
const char* const kShoveSound = "sounds/sound_strike.mp3";

// Everyone stands on the pavement just above the dialogue box.
const float kGround = 416;
const int kActorZ = 1;

// The woman's own tag says whether she has been caught yet; a second touch on her must not start her over.
const int kWomanWalking = 0;
const int kWomanCaught = 1;
// Her two endless motions, so that catching her can end the crossing and later the waddle, each on its own.
const int kPatrolTag = 0;
const int kWaddleTag = 1;

// She crosses the street in six seconds each way and comes over to the player at a stroll.
const float kCrossingSeconds = 6.0f;
const float kStrollSpeed = 125.0f;
// Where she stops in front of him (her left edge from the screen's left edge), and where her shove lands.
const float kStopLeftEdge = 154;
const float kShoveLeftEdge = 333;

// The two branches of the tap that are not a plain line.
const int kCatchIndex = 2;
const int kShoveIndex = 5;

} // namespace

Scene* GameScene15::createScene() {
    return TQStage::createChapterScene<GameScene15>(kChapter);
}

GameScene15* GameScene15::create() {
    return TQStage::createChapter<GameScene15>();
}

GameScene15::GameScene15()
    : menu(nullptr), textIndex(0), player(nullptr), eye(nullptr), woman(nullptr), bag(nullptr), womanTouchable(false) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene15::~GameScene15() = default;

bool GameScene15::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    // He waits just off the right edge, she 20 beyond the left one.
    player = Sprite::create(kPlayerImage);
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(winSize.width + player->getContentSize().width / 2, kGround);
    addChild(player, kActorZ);

    eye = Sprite::create(kEyeImage);
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(69, 265);
    player->addChild(eye, 0, 0);

    woman = Sprite::create(kWomanImage);
    woman->setAnchorPoint(Vec2(0.5f, 0));
    woman->setPosition(-woman->getContentSize().width / 2 - 20, kGround);
    addChild(woman, kActorZ, kWomanWalking);

    // The bag hangs from her hand: its left edge 4 from hers, its bottom 86 above her feet.
    bag = Sprite::create(kBagImage);
    const Size bagSize = bag->getContentSize();
    bag->setAnchorPoint(Vec2(0.5f, 1));
    bag->setPosition(bagSize.width / 2 + 4, bagSize.height + 86);
    woman->addChild(bag, 0, 0);
    return true;
}

void GameScene15::onEnter() {
    TQGameLayer::onEnter();
}

// Chapter 14's music normally carries on down this street; only a chapter started from the menu brings its own.
void GameScene15::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();

    EventListenerTouchOneByOne* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touches->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    gameStart();
    if (!TQUtils::isBackgroundMusicPlaying())
        TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene15::onExit() {
    TQGameLayer::onExit();
}

void GameScene15::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(-230, 0)),
                                       DelayTime::create(0.6f), CallFunc::create([this] {
                                           playerSays();
                                           startPatrol();
                                       })));
    TQStage::walkWobble(player, 3, 0.3f);
}

void GameScene15::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene15::womanSays() {
    startText(texts, textIndex, woman, kWomanName, false, 1.0f);
}

// Back and forth across the street for as long as nobody stops her, waddling all the while.
void GameScene15::startPatrol() {
    const float half = woman->getContentSize().width / 2;
    Action* patrol = RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), MoveTo::create(kCrossingSeconds, Vec2(winSize.width + half + 20, kGround)),
        FlipX::create(true), DelayTime::create(1.0f), MoveTo::create(kCrossingSeconds, Vec2(-half - 20, kGround)),
        FlipX::create(false)));
    patrol->setTag(kPatrolTag);
    woman->runAction(patrol);

    Action* waddle =
        RepeatForever::create(Sequence::create(RotateTo::create(0.4f, -3.0f), RotateTo::create(0.4f, 3.0f)));
    waddle->setTag(kWaddleTag);
    woman->runAction(waddle);
}

void GameScene15::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene15::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene15::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
    case 3:
        playerSays();
        break;
    case kCatchIndex:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        womanTouchable = true;
        break;
    case 4:
        womanSays();
        break;
    case kShoveIndex:
        TQStage::hideTextBox(this);
        womanShoves();
        break;
    default:
        break;
    }
    return true;
}

// Only while she may be caught does the street take touches at all; before that they go on to the box. Once she
// may be caught every touch is the player's try, so a miss is kept too and simply lets her walk on.
bool GameScene15::onTouchBegan(Touch* touch, Event*) {
    if (!womanTouchable)
        return false;
    if (woman->getTag() == kWomanWalking && woman->getBoundingBox().containsPoint(touch->getLocation()))
        womanTapped();
    return true;
}

void GameScene15::onTouchMoved(Touch*, Event*) {}

void GameScene15::onTouchEnded(Touch*, Event*) {}

// Caught mid-stride: she stops crossing, turns towards the spot in front of him and strolls there.
void GameScene15::womanTapped() {
    womanTouchable = false;
    woman->setTag(kWomanCaught);
    TQUtils::playEffect(kCaughtSound);
    woman->stopActionByTag(kPatrolTag);

    const float targetX = woman->getContentSize().width / 2 + kStopLeftEdge;
    const float x = woman->getPositionX();
    if (x > targetX && !woman->isFlippedX())
        woman->setFlippedX(true);
    else if (x < targetX && woman->isFlippedX())
        woman->setFlippedX(false);

    woman->runAction(Sequence::create(MoveTo::create(std::fabs(targetX - x) / kStrollSpeed, Vec2(targetX, kGround)),
                                      FlipX::create(false), CallFunc::create([this] { womanArrived(); }),
                                      DelayTime::create(0.5f), CallFunc::create([this] { womanSpeaks(); })));
}

// She stands still in front of him, upright, with the look of someone stopped on her way.
void GameScene15::womanArrived() {
    woman->stopActionByTag(kWaddleTag);
    woman->runAction(RotateTo::create(0.15f, 0.0f));
    woman->setTexture(kWomanStopsImage);
}

void GameScene15::womanSpeaks() {
    TQStage::gameModeOff(this);
    womanSays();
}

// Done with him, she rushes through where he stands and on out of the street, knocking him aside; then the prayers
// come to him in chapter 16, and this street's music stops with the fade.
void GameScene15::womanShoves() {
    const float half = woman->getContentSize().width / 2;
    woman->runAction(Sequence::create(
        EaseIn::create(MoveTo::create(0.8f, Vec2(half + kShoveLeftEdge, kGround)), 2.0f),
        CallFunc::create([] { TQUtils::playEffect(kShoveSound); }), DelayTime::create(0.25f),
        MoveTo::create(0.5f, Vec2(winSize.width + half, kGround)), DelayTime::create(0.2f), CallFunc::create([] {
            TQStage::chapterFade(chapterScene(16));
            TQUtils::stopBackgroundMusic();
        })));
    player->runAction(Sequence::create(DelayTime::create(0.8f), JumpBy::create(0.4f, Vec2(40, 0), 20, 1)));
}
