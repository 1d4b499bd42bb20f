#include "chapters/GameScene7.h"

#include "engine/Acceleration.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAcceleration.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 7;

// The player alone in his room; every line is his (left plate, his nickname). Line 1 gets the chosen opening in
// front of it when the player answers.
const char* const kLines[] = {
    /* 0 */ "그 할아버지 정말 이상한 사람이었어... 이제 돈도 없고 계획도 없고... 그냥 집에 가고 싶다.",
    /* 1 */ "돈 없이 앞으로 뭘 할지 계획을 세워 봐야겠어. 그런데 내 폰은 어디 있지?",
    /* 2 */ "아 맞다, 화장실에 두고 왔구나... 누가 좀 가져다주면 좋겠다.",
    /* 3 */ "헉! 씨... 씨, 이, 이게 뭐야?!",
    /* 4 */ "내가 정말 신이 된 거야? 이거 꿈 아니지?",
    /* 5 */ "할아버지가 노망나신 줄 알았는데... 진짜였잖아!",
    /* 6 */ "다른 것도 한번 해 보자!",
    /* 7 */ "좋아, 저 폰을 띄워서 선반 위에 올려 보자!",
    /* 8 */ "됐다! 나 진짜 신이구나... 이제 나한테 불가능한 건 없어!",
};

const char* const kChoiceTitle = "[선택]\n지금 무엇을 할까?";
const char* const kAnswer1 = "1.일단 잠이나 잔다.";
const char* const kAnswer2 = "2.고민한다.";
const char* const kOpening1 = "일단 잠이나 잘까...\n";
const char* const kOpening2 = "음 어쩐담...\n";
const char* const kTiltMode = "게임 모드\n(폰을 기울여 보세요)";

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kMusic = "sounds/sound_bgm_game7.mp3";
const char* const kClickSound = "sounds/sound_btn_click.mp3";
const char* const kFoundSound = "sounds/sound_item_found.mp3";
const char* const kLandSound = "sounds/sound_tree_attack2.mp3";
const int kPanelZ = 20;

// The line the tilt game ends with; taps are off while the game runs, so the index stays here until then.
const int kTiltIndex = 8;
// How far the phone slides per g of tilt, each sample.
const double kTiltSpeed = 3.0;
// The phone never sinks into the dialogue box.
const float kPhoneFloor = 416;
const float kFallbackSeconds = 20.0f;
const float kGlideSeconds = 0.8f;
// The phone's tag once the clock has run out: a late touch of the target no longer lands it.
const int kPhoneInPlay = 0;
const int kPhoneTimedOut = 1;

// The question and the answers all stand 38 from the left, inside the dialogue box's frame.
Label* choiceLabel(const std::string& text) {
    Label* label = Label::createWithTTF(text, kFont, 32, Size::ZERO, TextHAlignment::Left, TextVAlignment::Top);
    label->setAnchorPoint(Vec2(0, 1));
    TQStage::fitIntoDialogueFrame(label, 38);
    return label;
}

TQMenuItemLabel* answerItem(const std::string& text, const MenuItem::Callback& callback, float y) {
    TQMenuItemLabel* item = TQMenuItemLabel::create(choiceLabel(text), callback);
    item->setNormalColor(Color3B(0, 0, 0));
    item->setSelectColor(Color3B(78, 78, 78));
    item->setAnchorPoint(Vec2(0, 1));
    item->setPosition(38, y);
    return item;
}

// A centred sprite whose bottom-left corner sits at (left, bottom).
Sprite* centredAt(const std::string& image, float left, float bottom) {
    Sprite* sprite = Sprite::create(image);
    const Size size = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(left + size.width / 2, bottom + size.height / 2);
    return sprite;
}

} // namespace

Scene* GameScene7::createScene() {
    return TQStage::createChapterScene<GameScene7>(kChapter);
}

GameScene7* GameScene7::create() {
    return TQStage::createChapter<GameScene7>();
}

GameScene7::GameScene7()
    : choiceMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), choiceTitle(nullptr), answer1(nullptr),
      answer2(nullptr), phone(nullptr), phoneEffect(nullptr), phoneTarget(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene7::~GameScene7() = default;

bool GameScene7::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    player = Sprite::create("images/game7/game7_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(235 + player->getContentSize().width / 2, 389);
    addChild(player, 0);

    eye = Sprite::create("images/game7/game7_player_eye.png");
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(79, 300);
    player->addChild(eye);

    choiceTitle = choiceLabel(kChoiceTitle);
    choiceTitle->setTextColor(Color4B(0, 0, 0, 255));
    choiceTitle->setPosition(38, 376);
    choiceTitle->setVisible(false);
    addChild(choiceTitle, kPanelZ, 0);

    answer1 = answerItem(
        kAnswer1, [this](Ref* sender) { exampleCallBack1(sender); }, 287);
    answer2 = answerItem(
        kAnswer2, [this](Ref* sender) { exampleCallBack2(sender); }, 230);
    choiceMenu = Menu::create(answer1, answer2);
    choiceMenu->setPosition(0, 0);
    choiceMenu->setVisible(false);
    addChild(choiceMenu, kPanelZ);

    // The shelf's mark turns from the start but stays unseen until the tilt game.
    phoneTarget = centredAt("images/game7/game7_phone_target.png", 548, 1123);
    phoneTarget->setOpacity(0);
    phoneTarget->runAction(RepeatForever::create(RotateBy::create(1.0f, 180)));
    addChild(phoneTarget, 0);

    phone = centredAt("images/game7/game7_phone.png", 498, 553);
    phone->setVisible(false);
    addChild(phone, 0, kPhoneInPlay);

    phoneEffect = centredAt("images/game7/game7_phone_effect.png", 376, 503);
    phoneEffect->setVisible(false);
    addChild(phoneEffect, 0);
    return true;
}

void GameScene7::onEnter() {
    TQGameLayer::onEnter();
    // Bound to the layer, so the tilt is heard exactly while the room is on stage.
    EventListenerAcceleration* tilt = EventListenerAcceleration::create(
        [this](Acceleration* acceleration, Event* event) { onAcceleration(acceleration, event); });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tilt, this);
}

void GameScene7::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene7::onExit() {
    TQGameLayer::onExit();
}

void GameScene7::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { speak(); })));
}

void GameScene7::speak() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene7::exampleCallBack1(Ref*) {
    answer(kOpening1);
}

void GameScene7::exampleCallBack2(Ref*) {
    answer(kOpening2);
}

// Either answer leads on to the same line; only the way he opens it differs.
void GameScene7::answer(const std::string& opening) {
    TQUtils::playEffect(kClickSound);
    choiceTitle->setVisible(false);
    choiceMenu->setVisible(false);

    openingText = opening + texts.at(static_cast<size_t>(textIndex))->getString();
    texts.erase(static_cast<size_t>(textIndex));
    texts.insert(static_cast<size_t>(textIndex), StringObject::create(openingText));
    speak();
}

void GameScene7::buttonEnable() {
    TQGameLayer::buttonEnable();
    choiceMenu->setEnabled(true);
}

void GameScene7::buttonDisable() {
    TQGameLayer::buttonDisable();
    choiceMenu->setEnabled(false);
}

bool GameScene7::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
        TQStage::hideTextBox(this);
        choiceTitle->setVisible(true);
        choiceMenu->setVisible(true);
        break;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
        speak();
        break;
    case 3:
        showPhone();
        break;
    case kTiltIndex:
        startTiltGame();
        break;
    case 9:
        // The room's music carries on into chapter 8.
        TQStage::hideTextBox(this);
        TQStage::chapterFade(chapterScene(8));
        break;
    default:
        break;
    }
    return true;
}

// The wish comes true: the phone appears in a glow, and he stares at it wide-eyed until the glow is gone.
void GameScene7::showPhone() {
    TQStage::hideTextBox(this);
    TQUtils::playEffect(kFoundSound);
    phone->setVisible(true);
    phoneEffect->setVisible(true);
    phoneEffect->runAction(
        Sequence::create(DelayTime::create(0.3f), FadeOut::create(0.8f), CallFunc::create([this] { speak(); })));

    // A jitter that settles one step further right for a long stare, then comes back to where it began.
    eye->setPosition(eye->getPositionX() + 2, eye->getPositionY());
    FiniteTimeAction* shake = Sequence::create(MoveBy::create(0.1f, Vec2(-4, 0)), MoveBy::create(0.1f, Vec2(4, 0)));
    eye->runAction(Sequence::create(Repeat::create(shake, 4), MoveBy::create(0.2f, Vec2(4, 0)), DelayTime::create(2.0f),
                                    MoveBy::create(0.2f, Vec2(-6, 0))));
}

void GameScene7::startTiltGame() {
    TQStage::hideTextBox(this);
    TQStage::gameModeOn(this, kTiltMode);
    phoneTarget->runAction(FadeIn::create(1.0f));
    Device::setAccelerometerEnabled(true);
    phone->runAction(
        Sequence::create(DelayTime::create(kFallbackSeconds), CallFunc::create([this] { tiltFallback(); })));
}

void GameScene7::onAcceleration(Acceleration* acceleration, Event*) {
    // The sensor may still be on from a later chapter played before, so only the tilt game moves the phone. The
    // index alone is not enough: it is already 8 while line 7 is on the box, before the tap that opens the game;
    // game mode is on from that tap until the game ends.
    if (textIndex != kTiltIndex || !gameModeLabel->isVisible() || !acceleration)
        return;

    float x = static_cast<float>(phone->getPositionX() + kTiltSpeed * acceleration->x);
    float y = static_cast<float>(phone->getPositionY() - kTiltSpeed * acceleration->y);

    const Size size = phone->getContentSize();
    if (x <= size.width / 2)
        x = size.width / 2;
    else if (x >= winSize.width - size.width / 2)
        x = winSize.width - size.width / 2;
    if (y <= kPhoneFloor + size.height / 2)
        y = kPhoneFloor + size.height / 2;
    else if (y >= winSize.height - size.height / 2)
        y = winSize.height - size.height / 2;
    phone->setPosition(x, y);

    // The turning mark's box is the box of the turned picture, so it swells and shrinks as it spins.
    if (phone->getTag() == kPhoneInPlay && phoneTarget->getBoundingBox().intersectsRect(phone->getBoundingBox())) {
        phone->stopAllActions();
        Device::setAccelerometerEnabled(false);
        phone->runAction(Sequence::create(MoveTo::create(kGlideSeconds, phoneTarget->getPosition()),
                                          CallFunc::create([this] { phoneArrived(); })));
    }
}

void GameScene7::phoneArrived() {
    TQUtils::playEffect(kLandSound);
    if (textIndex == kTiltIndex)
        finishTiltGame();
}

// Out of time: the phone stays where it was, silently, and the story goes on all the same.
void GameScene7::tiltFallback() {
    Device::setAccelerometerEnabled(false);
    phone->setTag(kPhoneTimedOut);
    phone->stopAllActions();
    if (textIndex == kTiltIndex)
        finishTiltGame();
}

void GameScene7::finishTiltGame() {
    TQStage::eyeJitter(eye, 4);
    TQStage::gameModeOff(this);
    speak();
}
