#include "chapters/GameScene9.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/Acceleration.h"
#include "engine/Device.h"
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

const int kChapter = 9;

// Nothing is ever said in the sky: the list keeps one empty line only so the chapter looks like its neighbours.
const char* const kLines[] = {
    /* 0 */ "",
};

const char* const kGameMode = "게임 모드\n한국으로 가자";

const char* const kBackgroundImage = "images/game9/game9_bg.png";
const char* const kCloudImage = "images/game9/game9_cloud%d.png";
const char* const kPlayerImage = "images/game9/game9_player.png";
const char* const kFeetImage = "images/game9/game9_player_coll.png";
const char* const kGoalImage = "images/game9/game9_success.png";
const char* const kLeftUp = "images/game9/game9_left_btn_n.png";
const char* const kLeftDown = "images/game9/game9_left_btn_s.png";
const char* const kRightUp = "images/game9/game9_right_btn_n.png";
const char* const kRightDown = "images/game9/game9_right_btn_s.png";

const char* const kMusic = "sounds/sound_bgm_game9_doodle.mp3";
const char* const kJumpSound = "sounds/sound_jump2.mp3";
const char* const kFailSound = "sounds/sound_gameover.mp3";
const char* const kClickSound = "sounds/sound_btn_click.mp3";

const char* const kTickKey = "tick";

// Where each cloud's bottom-left corner sits in the sky; the order is the order landings are looked for in.
struct CloudPlace {
    float x;
    float y;
};
const CloudPlace kClouds[] = {
    {183, 260}, {464, 470},  {91, 703},   {382, 909},  {281, 1110}, {20, 1314},  {499, 1570}, {267, 1819},
    {27, 1841}, {463, 2060}, {130, 2308}, {418, 2553}, {347, 2840}, {26, 3125},  {486, 3336}, {16, 3462},
    {360, 171}, {437, 3082}, {550, 2200}, {303, 2402}, {325, 600},  {350, 3362},
};

// The sky's tags.
const int kSkyIdle = 0;
const int kSkyScrolling = 1;
const int kSkyStill = 2;
// The player's tags: clouds only catch him on his way down.
const int kRising = 0;
const int kFalling = 1;
const int kFeetTag = 0;

// The dialogue box reaches y 416: the sky starts there and whoever sinks under it has fallen.
const float kFloor = 416;
// A landing scrolls the sky until the cloud's top stands this high on the screen.
const float kScrollLine = 516;
// The sky's lowest position: its top edge at the top of the screen.
const float kSkyTop = -2720;
// From the top clouds the jump is aimed this low on the screen, so a miss falls through.
const float kLongJumpFloor = 406;
const float kLongJumpCloudY = 3336;

const float kStep = 6;
const float kNormalDrop = 102;
const float kNormalHeight = 305;
const float kNormalSeconds = 1.0f;
const float kLongHeight = 375;
const float kLongSeconds = 1.1f;
const float kRiseSeconds = 0.5f;
const float kSquashSeconds = 0.14f;
const float kSquashY = 0.83f;
const float kScrollSeconds = 0.5f;

// A landing is only seen once the feet have sunk into the cloud, up to a frame's fall (under 30 px) below its top.
const float kLandingSlack = 30;

const float kFallDrop = 200;
const float kFallSeconds = 0.4f;
const float kFallPause = 0.6f;

const float kFinishSeconds = 1.0f;
const float kFinishHeight = 100;
const float kFinishGap = 40;

const int kButtonZ = 11;
const float kButtonMargin = 21;
const float kButtonBottom = 154;

// The highest a player's top gets above the cloud he leaves by a jump-by of (0, -drop) with this height: the top of
// y = height * 4f(1 - f) - drop * f.
float peakRise(float height, float drop) {
    const float f = std::clamp((4 * height - drop) / (8 * height), 0.f, 1.f);
    return height * 4 * f * (1 - f) - drop * f;
}

} // namespace

Scene* GameScene9::createScene() {
    return TQStage::createChapterScene<GameScene9>(kChapter);
}

GameScene9* GameScene9::create() {
    return TQStage::createChapter<GameScene9>();
}

GameScene9::GameScene9()
    : itemMenu(nullptr), textIndex(0), player(nullptr), background(nullptr), accelX(0), success(nullptr),
      lastScrollCloud(nullptr), leftBtn(nullptr), rightBtn(nullptr), isLeftPressed(false), isRightPressed(false),
      isTouchEnabled(true) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(line));
    // The ad shown at the top; every restart loads one afresh.
    TQEnvironment::getInstance()->JniAdmobInterstitialLoad();
}

GameScene9::~GameScene9() = default;

bool GameScene9::init() {
    if (!TQGameLayer::init())
        return false;

    background = Sprite::create(kBackgroundImage);
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, kFloor);
    addChild(background, 0, kSkyIdle);

    char path[64];
    for (int i = 0; i < static_cast<int>(std::size(kClouds)); ++i) {
        std::snprintf(path, sizeof path, kCloudImage, i + 1);
        Sprite* cloud = Sprite::create(path);
        cloud->setAnchorPoint(Vec2(0, 0));
        cloud->setPosition(kClouds[i].x, kClouds[i].y);
        background->addChild(cloud, 0, i);
        clouds.pushBack(cloud);
    }

    Sprite* house1 = Sprite::create("images/game9/game9_house1.png");
    house1->setAnchorPoint(Vec2(0, 0));
    house1->setPosition(5, 1357);
    background->addChild(house1, 0);
    Sprite* house2 = Sprite::create("images/game9/game9_house2.png");
    house2->setAnchorPoint(Vec2(0, 0));
    house2->setPosition(583, 2597);
    background->addChild(house2, 0);

    const Size sky = background->getContentSize();
    player = Sprite::create(kPlayerImage);
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(sky.width / 2, 20);
    player->setVisible(false);
    background->addChild(player, 0, kRising);

    Sprite* feet = Sprite::create(kFeetImage);
    feet->setAnchorPoint(Vec2(0, 0));
    feet->setPosition(0, 1);
    feet->setVisible(false);
    player->addChild(feet, 0, kFeetTag);

    success = Sprite::create(kGoalImage);
    success->setAnchorPoint(Vec2(0, 0));
    success->setPosition(0, sky.height - success->getContentSize().height + 230);
    success->setOpacity(0);
    background->addChild(success, 0);

    TQStage::gameModeOn(this, kGameMode);

    leftBtn = Sprite::create(kLeftUp);
    leftBtn->setAnchorPoint(Vec2(0, 0));
    leftBtn->setPosition(kButtonMargin, kButtonBottom);
    addChild(leftBtn, kButtonZ, 0);
    rightBtn = Sprite::create(kRightUp);
    rightBtn->setAnchorPoint(Vec2(1, 0));
    rightBtn->setPosition(winSize.width - kButtonMargin, kButtonBottom);
    addChild(rightBtn, kButtonZ, 0);
    return true;
}

void GameScene9::onEnter() {
    TQGameLayer::onEnter();
    EventListenerTouchOneByOne* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touches->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    touches->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

void GameScene9::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene9::onExit() {
    // The sky switched the tilt sensor on without ever listening to it; leave it off for whoever comes next.
    Device::setAccelerometerEnabled(false);
    TQGameLayer::onExit();
}

void GameScene9::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene9::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene9::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;
    // No line is ever started here, so the box never comes back on and nothing follows a line.
    switch (textIndex) {
    default:
        break;
    }
    return true;
}

void GameScene9::onAcceleration(Acceleration* acceleration, Event*) {
    accelX = static_cast<float>(acceleration->x * 24);
}

void GameScene9::gameStart() {
    player->setVisible(true);
    Device::setAccelerometerEnabled(true);
    playerJump();
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void GameScene9::playerJump() {
    startJump(-kNormalDrop, kNormalHeight, kNormalSeconds);
}

void GameScene9::playerJump2() {
    const float bottom = playerScreenRect().getMinY();
    startJump(-(bottom - kLongJumpFloor), kLongHeight, kLongSeconds);
}

// Every jump goes up with clouds passing through him, then catches on the way down, and squashes as it leaves.
void GameScene9::startJump(float dy, float height, float seconds) {
    TQUtils::playEffect(kJumpSound);
    player->runAction(JumpBy::create(seconds, Vec2(0, dy), height, 1));
    player->runAction(
        Sequence::create(CallFunc::create([this] { player->setTag(kRising); }), DelayTime::create(kRiseSeconds),
                         CallFunc::create([this] { player->setTag(kFalling); }), DelayTime::create(kRiseSeconds)));
    player->runAction(
        Sequence::create(ScaleTo::create(kSquashSeconds, 1, kSquashY), ScaleTo::create(kSquashSeconds, 1, 1)));
}

void GameScene9::tick(float) {
    const Rect playerRect = playerScreenRect();
    wrapAround(playerRect);
    if (playerRect.getMinY() < kFloor) {
        fail();
        return;
    }
    if (player->getBoundingBox().intersectsRect(goalRect())) {
        win();
        return;
    }
    steer();
    clampAtTop();
    if (player->getTag() == kFalling)
        landOnClouds();
}

// Off one side of the sky, on at the other.
void GameScene9::wrapAround(const Rect& playerRect) {
    if (playerRect.getMidX() < 0)
        player->setPositionX(winSize.width - 1);
    else if (playerRect.getMidX() > winSize.width)
        player->setPositionX(1);
}

void GameScene9::steer() {
    if (isLeftPressed)
        player->setPositionX(player->getPositionX() - kStep);
    else if (isRightPressed)
        player->setPositionX(player->getPositionX() + kStep);
}

void GameScene9::clampAtTop() {
    if (background->getTag() != kSkyStill && background->getPositionY() <= kSkyTop) {
        background->stopAllActions();
        background->setPositionY(kSkyTop);
        background->setTag(kSkyStill);
    }
}

void GameScene9::landOnClouds() {
    Node* feet = player->getChildByTag(kFeetTag);
    const Rect feetRect(player->convertToWorldSpace(feet->getPosition()), feet->getContentSize());
    for (Sprite* cloud : clouds) {
        const Rect cloudRect = screenRect(cloud);
        if (!cloud->isVisible() || !feetRect.intersectsRect(cloudRect))
            continue;
        player->stopAllActions();
        player->setTag(kRising);
        if (cloud->getPositionY() < kLongJumpCloudY)
            playerJump();
        else
            playerJump2();
        scrollFor(cloud, cloudRect);
        return;
    }
}

// A fresh cloud landed on lifts the sky until it stands on the scroll line; bouncing on the same one does not.
void GameScene9::scrollFor(Sprite* cloud, const Rect& cloudRect) {
    if (lastScrollCloud && lastScrollCloud->getTag() == cloud->getTag())
        return;
    if (background->getTag() != kSkyIdle)
        return;
    const float top = cloudRect.getMaxY();
    if (top <= kScrollLine)
        return;
    background->setTag(kSkyScrolling);
    background->stopAllActions();
    background->runAction(Sequence::create(MoveBy::create(kScrollSeconds, Vec2(0, -(top - kScrollLine))),
                                           CallFunc::create([this] { background->setTag(kSkyIdle); })));
    lastScrollCloud = cloud;
}

void GameScene9::fail() {
    unschedule(kTickKey);
    player->stopAllActions();
    player->setScale(1);
    background->stopAllActions();
    TQUtils::playEffect(kFailSound);
    TQUtils::stopBackgroundMusic();
    player->runAction(Sequence::create(MoveBy::create(kFallSeconds, Vec2(0, -kFallDrop)), DelayTime::create(kFallPause),
                                       CallFunc::create([] { TQStage::chapterFade(GameScene9::createScene()); })));
}

void GameScene9::win() {
    releaseButtons();
    isTouchEnabled = false;
    unschedule(kTickKey);
    player->stopAllActions();
    player->setScale(1);
    background->stopAllActions();
    background->setTag(kSkyStill);
    background->runAction(MoveTo::create(kFinishSeconds, Vec2(0, kSkyTop)));
    const Size sky = background->getContentSize();
    const Vec2 home(sky.width / 2, sky.height - player->getContentSize().height - kFinishGap);
    player->runAction(Sequence::create(JumpTo::create(kFinishSeconds, home, kFinishHeight, 1), CallFunc::create([] {
                                           TQEnvironment::getInstance()->JniShowFullBanner();
                                           TQStage::chapterFade(chapterScene(10));
                                           TQUtils::stopBackgroundMusic();
                                       })));
}

void GameScene9::releaseButtons() {
    leftBtn->setTexture(kLeftUp);
    rightBtn->setTexture(kRightUp);
    isLeftPressed = false;
    isRightPressed = false;
}

bool GameScene9::onTouchBegan(Touch* touch, Event*) {
    if (!isTouchEnabled)
        return false;
    const Vec2 location = touch->getLocation();
    if (leftBtn->getBoundingBox().containsPoint(location)) {
        TQUtils::playEffect(kClickSound);
        leftBtn->setTexture(kLeftDown);
        isLeftPressed = true;
    } else if (rightBtn->getBoundingBox().containsPoint(location)) {
        TQUtils::playEffect(kClickSound);
        rightBtn->setTexture(kRightDown);
        isRightPressed = true;
    }
    return true;
}

void GameScene9::onTouchMoved(Touch*, Event*) {}

void GameScene9::onTouchEnded(Touch*, Event*) {
    if (isTouchEnabled)
        releaseButtons();
}

// A finger the system takes away never lifts; without this the held button would steer him off his cloud.
void GameScene9::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

Rect GameScene9::screenRect(Sprite* sprite) const {
    return Rect(background->convertToWorldSpace(sprite->getPosition()), sprite->getContentSize());
}

Rect GameScene9::playerScreenRect() const {
    const Size size = player->getContentSize();
    const Vec2 at = background->convertToWorldSpace(player->getPosition());
    return Rect(at.x - size.width / 2, at.y, size.width, size.height);
}

// The goal as the player can meet it. Should its image leave its bottom higher than the long jump off the top cloud,
// with the sky still, can carry his head, he would bounce there for ever; its box then reaches down to that height.
Rect GameScene9::goalRect() const {
    Rect goal = success->getBoundingBox();
    Sprite* top = clouds.front();
    for (Sprite* cloud : clouds)
        if (cloud->getPositionY() > top->getPositionY())
            top = cloud;
    const float standing = top->getPositionY() + top->getContentSize().height;
    const float drop = standing + kSkyTop - kLongJumpFloor;
    const float reach = standing + peakRise(kLongHeight, drop) + player->getContentSize().height - kLandingSlack;
    if (goal.getMinY() > reach) {
        goal.size.height += goal.getMinY() - reach;
        goal.origin.y = reach;
    }
    return goal;
}
