#include "chapters/GameScene13.h"

#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

#include <string>

using namespace engine;

namespace {

const int kChapter = 13;

// Every line is the player's, on the left plate under his nickname.
const char* const kLines[] = {
    /* 0 */ "아니, 차가 왜 이렇게 막히는 거야!",
    /* 1 */ "아이쿠, 사고가 나 버렸네... 이제 어쩌지...",
    /* 2 */ "하하, 편하게 도착했다!",
    /* 3 */ "내가 길을 쫙 갈라 버렸어! 이게 바로 기적이지, 하하하!",
};

const char* const kMusic = "sounds/sound_car_excel.mp3";
const char* const kTickKey = "game13_tick";

// Drag states, carried in the node tags of the lanes and the player's car.
const int kFree = 0;
const int kHeld = 1;
const int kLocked = 2;

// Each lane is an invisible strip the cars ride on, so that dragging it carries its four cars along.
const float kLaneWidth = 360;
const float kLaneHeight = 546;
const float kLaneY = 604;
// The left lane opens to -100 and the right one to 460; neither can be pushed into the middle.
const float kLeftHome = 0;
const float kLeftOpen = -100;
const float kRightHome = 360;
const float kRightOpen = 460;

// The player's car starts at 157 and rolls 150 up to the start line, which it can never be pulled back over.
const float kCarStartY = 157;
const float kCarRollIn = 150;
const float kStartLine = kCarStartY + kCarRollIn;
// The goal counts once the car's roof is this close to the top of the screen.
const float kGoalMargin = 20;

// Where the lower left corner of the car at each position of a lane's list sits, before its jitter.
const Vec2 kLeftSlots[4] = {Vec2(93, 26), Vec2(225, 32), Vec2(93, 304), Vec2(223, 306)};
const Vec2 kRightSlots[4] = {Vec2(42, 32), Vec2(174, 36), Vec2(42, 300), Vec2(172, 294)};

} // namespace

Scene* GameScene13::createScene() {
    return TQStage::createChapterScene<GameScene13>(kChapter);
}

GameScene13* GameScene13::create() {
    return TQStage::createChapter<GameScene13>();
}

GameScene13::GameScene13()
    : itemMenu(nullptr), textIndex(0), playerCar(nullptr), goalSprite(nullptr), leftLane(nullptr), rightLane(nullptr),
      running(false), leftGrabOffset(0), rightGrabOffset(0), playerGrabOffsetX(0), playerGrabOffsetY(0) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(line));
}

GameScene13::~GameScene13() = default;

bool GameScene13::init() {
    if (!TQGameLayer::init())
        return false;

    TQStage::addBackground(this, kChapter);

    goalSprite = Sprite::create("images/game13/game13_goal.png");
    goalSprite->setAnchorPoint(Vec2(0.5f, 1));
    goalSprite->setPosition(winSize.width / 2, winSize.height);
    addChild(goalSprite, 0);
    goalSprite->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.0f), FadeIn::create(1.0f))));

    leftLane = LayerColor::create(Color4B(255, 0, 198, 0), kLaneWidth, kLaneHeight);
    leftLane->setAnchorPoint(Vec2(0, 0));
    leftLane->setPosition(kLeftHome, kLaneY);
    leftLane->setTag(kFree);
    addChild(leftLane, 0);

    rightLane = LayerColor::create(Color4B(0, 178, 67, 0), kLaneWidth, kLaneHeight);
    rightLane->setAnchorPoint(Vec2(0, 0));
    rightLane->setPosition(kRightHome, kLaneY);
    rightLane->setTag(kFree);
    addChild(rightLane, 0);

    playerCar = Sprite::create("images/game13/game13_car_my.png");
    playerCar->setAnchorPoint(Vec2(0.5f, 0));
    playerCar->setPosition(winSize.width / 2, kCarStartY);
    playerCar->setTag(kFree);
    addChild(playerCar, 0);

    fillLane(leftLane, leftCars, leftXJitters, leftYJitters, kLeftSlots);
    fillLane(rightLane, rightCars, rightXJitters, rightYJitters, kRightSlots);
    return true;
}

// Four cars in a new order every time: each one's tag is how far it leans when its lane is dragged (the larger,
// the less), and each slot shakes its car a little off the grid so that the jam looks parked by people.
void GameScene13::fillLane(LayerColor* lane, Vector<Sprite*>& cars, Vector<FloatObject*>& xJitters,
                           Vector<FloatObject*>& yJitters, const Vec2 (&slots)[4]) {
    for (int i = 0; i < 4; ++i) {
        Sprite* car = Sprite::create("images/game13/game13_car" + std::to_string(i + 1) + ".png");
        car->setAnchorPoint(Vec2(0.5f, 0));
        car->setTag(TQUtils::getArc4random(4, 7));
        lane->addChild(car);
        cars.pushBack(car);

        float jx = static_cast<float>(TQUtils::getArc4random(6));
        float jy = static_cast<float>(TQUtils::getArc4random(16));
        if (TQUtils::getArc4random(2) == 0)
            jx = -jx;
        if (TQUtils::getArc4random(2) == 0)
            jy = -jy;
        xJitters.pushBack(FloatObject::create(jx));
        yJitters.pushBack(FloatObject::create(jy));
    }
    // Only the cars change places: each slot keeps the jitter drawn for it.
    cars.shuffle();
    for (size_t k = 0; k < 4; ++k) {
        Sprite* car = cars.at(k);
        car->setPosition(slots[k].x + xJitters.at(k)->getValue() + car->getContentSize().width / 2,
                         slots[k].y + yJitters.at(k)->getValue());
    }
}

void GameScene13::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene13::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();

    // A listener of the layer's own: it sits under the dialogue box, which is drawn later and so hears a touch
    // first, and it claims nothing until the game runs.
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    // A finger the system takes away lets go like a lifted one, or the object would stay held and jump to the
    // next finger that lands on it.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    gameStart();
    TQUtils::stopBackgroundMusic();
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene13::onExit() {
    TQGameLayer::onExit();
    TQUtils::stopBackgroundMusic();
}

void GameScene13::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene13::buttonDisable() {
    TQGameLayer::buttonDisable();
}

void GameScene13::gameStart() {
    playerCar->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.5f, Vec2(0, kCarRollIn)),
                                          DelayTime::create(0.5f), CallFunc::create([this] { say(); })));
}

void GameScene13::say() {
    startText(texts, textIndex, playerCar, TQEnvironment::getInstance()->nickName, true, playerCar->getScaleY());
}

bool GameScene13::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        running = true;
        schedule([this](float dt) { tick(dt); }, kTickKey);
        break;
    case 2:
        // After a crash the chapter starts over with a jam parked anew.
        TQStage::hideTextBox(this);
        TQStage::chapterFade(GameScene13::createScene());
        break;
    case 3:
        say();
        break;
    case 4:
        TQStage::hideTextBox(this);
        TQStage::chapterFade(chapterScene(14));
        break;
    default:
        break;
    }
    return true;
}

bool GameScene13::onTouchBegan(Touch* touch, Event*) {
    if (!running)
        return false;
    const Vec2 p = touch->getLocation();
    if (leftLane->getTag() == kFree && leftLane->getBoundingBox().containsPoint(p)) {
        leftLane->setTag(kHeld);
        leftGrabOffset = leftLane->getPositionX() - p.x;
    } else if (rightLane->getTag() == kFree && rightLane->getBoundingBox().containsPoint(p)) {
        rightLane->setTag(kHeld);
        rightGrabOffset = rightLane->getPositionX() - p.x;
    } else if (playerCar->getTag() == kFree && playerCar->getBoundingBox().containsPoint(p)) {
        playerCar->setTag(kHeld);
        playerGrabOffsetX = playerCar->getPositionX() - p.x;
        playerGrabOffsetY = playerCar->getPositionY() - p.y;
    }
    return true;
}

void GameScene13::onTouchMoved(Touch* touch, Event*) {
    if (!running)
        return;
    const Vec2 p = touch->getLocation();
    if (leftLane->getTag() == kHeld && leftLane->getBoundingBox().containsPoint(p))
        moveLeftLane(p.x);
    else if (rightLane->getTag() == kHeld && rightLane->getBoundingBox().containsPoint(p))
        moveRightLane(p.x);
    else if (playerCar->getTag() == kHeld && playerCar->getBoundingBox().containsPoint(p))
        movePlayerCar(p);
}

// The limits look at where the lane was before this move, so one quick flick may carry it past its opening;
// the next move snaps it back to the opening and locks it there. The cars lean with the lane, from where the
// lane ends up after every move, so a snap never leaves them leaning further than the opening allows.
void GameScene13::moveLeftLane(float touchX) {
    const float x = leftLane->getPositionX();
    const float n = touchX + leftGrabOffset;
    if (x > kLeftHome || n > kLeftHome) {
        leftLane->setPositionX(kLeftHome);
        leftGrabOffset = kLeftHome - touchX;
    } else if (x < kLeftOpen) {
        leftLane->setPositionX(kLeftOpen);
        leftLane->setTag(kLocked);
    } else {
        leftLane->setPositionX(n);
    }
    const float lean = leftLane->getPositionX() - kLeftHome;
    for (Sprite* car : leftCars)
        car->setRotation(lean / static_cast<float>(car->getTag()));
}

void GameScene13::moveRightLane(float touchX) {
    const float x = rightLane->getPositionX();
    const float n = touchX + rightGrabOffset;
    if (x < kRightHome || n < kRightHome) {
        rightLane->setPositionX(kRightHome);
        rightGrabOffset = kRightHome - touchX;
    } else if (x > kRightOpen) {
        rightLane->setPositionX(kRightOpen);
        rightLane->setTag(kLocked);
    } else {
        rightLane->setPositionX(n);
    }
    const float lean = rightLane->getPositionX() - kRightHome;
    for (Sprite* car : rightCars)
        car->setRotation(lean / static_cast<float>(car->getTag()));
}

// The car stays on the road between the side edges and never backs over the start line; upwards it is free, as
// the goal ends the game.
void GameScene13::movePlayerCar(const Vec2& p) {
    const float half = playerCar->getContentSize().width / 2;
    const float x = playerCar->getPositionX();
    const float y = playerCar->getPositionY();
    const Vec2 n(p.x + playerGrabOffsetX, p.y + playerGrabOffsetY);
    if (x < half || n.x < half) {
        playerCar->setPositionX(half);
        playerGrabOffsetX = half - p.x;
    } else if (x > winSize.width - half || n.x > winSize.width - half) {
        playerCar->setPositionX(winSize.width - half);
        playerGrabOffsetX = winSize.width - half - p.x;
    } else if (y < kStartLine || n.y < kStartLine) {
        playerCar->setPositionY(kStartLine);
    } else {
        playerCar->setPosition(n);
    }
}

void GameScene13::onTouchEnded(Touch*, Event*) {
    if (!running)
        return;
    for (Node* node : {static_cast<Node*>(leftLane), static_cast<Node*>(rightLane), static_cast<Node*>(playerCar)})
        if (node->getTag() == kHeld)
            node->setTag(kFree);
}

// Only the middle half of the player's car counts, a little short at both ends, so that a graze of a mirror or
// a bumper is forgiven; the traffic cars count whole and upright, however they lean.
void GameScene13::tick(float) {
    const Size size = playerCar->getContentSize();
    const Rect box = playerCar->getBoundingBox();
    const Rect playerBox(box.getMinX() + size.width / 4, box.getMinY() + 6, size.width / 2, size.height - 16);

    for (size_t k = 0; k < 4; ++k) {
        for (Sprite* car : {leftCars.at(k), rightCars.at(k)}) {
            const Vec2 at = car->getParent()->convertToWorldSpace(car->getPosition());
            const Size carSize = car->getContentSize();
            if (Rect(at.x - carSize.width / 2, at.y, carSize.width, carSize.height).intersectsRect(playerBox)) {
                crash();
                return;
            }
        }
    }
    if (playerCar->getPositionY() + size.height > winSize.height - kGoalMargin)
        goal();
}

void GameScene13::endGame() {
    running = false;
    leftLane->setTag(kLocked);
    rightLane->setTag(kLocked);
    playerCar->setTag(kLocked);
    unschedule(kTickKey);
}

void GameScene13::crash() {
    endGame();
    say();
    TQStage::gameModeOff(this);
    TQUtils::playEffect("sounds/sound_strike.mp3");
    TQUtils::playEffect("sounds/sound_car_bbang.mp3");
    TQUtils::stopBackgroundMusic();
}

// The crash line is skipped: the goal reads line 2, and its tap the boast after it.
void GameScene13::goal() {
    endGame();
    ++textIndex;
    say();
    TQStage::gameModeOff(this);
    TQUtils::playEffect("sounds/sound_tree_attack2.mp3");
    TQUtils::stopBackgroundMusic();
}
