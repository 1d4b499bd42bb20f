#include "chapters/GameScene18.h"

#include "chapters/NudgeToWake.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 18;
// The back key does nothing on this code, so the ending plays out to its button.
const int kEndingScreen = 20;

// Lines 0 to 3 are the player's, on the left; 4 to 6 the grandpa's, on the right.
const char* const kLines[] = {
    /* 0 */ "흐윽... 흐어엉... 흑흑...",
    /* 1 */ "...어? 여긴 비행기 안이잖아? 전부 꿈이었구나... 나도 모르게 잠들어 버렸나 봐.",
    /* 2 */ "아이고, 어깨야... 이 할아버지는 도대체 언제까지 내 어깨에 기대 계실 거야?",
    /* 3 */ "( 살짝 움직여서 할아버지를 깨워 드려야겠다... )",
    /* 4 */ "하아아암~ 아이고, 한숨 잘 잤다!",
    /* 5 */ "이보게, 젊은이...",
    /* 6 */ "자네... 혹시 신이 되어 보고 싶지 않은가?",
};

const char* const kGodName = "할아버지";
const char* const kEyesClosed = "images/game18/game18_player.png";
const char* const kEyesOpen = "images/game4/game4_player.png";
const char* const kGodLooking = "images/game4/game4_god1.png";
const char* const kGodSeated = "images/game4/game4_god2.png";
const char* const kGodAsleep = "images/game4/game4_god3.png";
const char* const kMusic = "sounds/sound_bgm_game18_end.mp3";
const char* const kFont = "fonts/BMJUA_ttf.ttf";

const int kEndingZ = 30;
// The label has no field of its own; endingMessage and endingButton find it under the layer by
// this tag.
const int kMessageTag = 0;

} // namespace

Scene* GameScene18::createScene() {
    return TQStage::createChapterScene<GameScene18>(kChapter);
}

GameScene18* GameScene18::create() {
    return TQStage::createChapter<GameScene18>();
}

GameScene18::GameScene18()
    : itemMenu(nullptr), textIndex(0), player(nullptr), playerEye(nullptr), god(nullptr), godSleep(nullptr),
      sleepBubble(nullptr), godBtn(nullptr), endingLayer(nullptr), nudgeCount(0), endingMenu(nullptr),
      mainBtn(nullptr) {
    // The nickname goes into the lines once, here, while playerSays reads it afresh for each line.
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene18::~GameScene18() = default;

bool GameScene18::init() {
    if (!TQGameLayer::init())
        return false;

    // Back in chapter 4's cabin: the dream is over.
    Sprite* background = Sprite::create("images/game4/game4_bg.png");
    background->setAnchorPoint(Vec2(0, 1));
    background->setPosition(0, winSize.height);
    addChild(background, 0);

    player = Sprite::create(kEyesClosed);
    player->setAnchorPoint(Vec2(0, 0));
    player->setPosition(221, 416);
    addChild(player, 0);

    playerEye = Sprite::create("images/game4/game4_player_eye.png");
    playerEye->setAnchorPoint(Vec2(0, 0));
    playerEye->setPosition(60, 207);
    playerEye->setVisible(false);
    player->addChild(playerEye, 0);

    god = NudgeToWake::addGrandpa(this, kGodSeated);
    god->setOpacity(0);

    // Still asleep on the player's shoulder; its tag tells whether a nudge is running.
    godSleep = NudgeToWake::addGrandpa(this, kGodAsleep, 0);
    godSleep->setRotation(NudgeToWake::LEAN);

    // The bubble breathes with his sleep from the start.
    sleepBubble = NudgeToWake::addBubble(this);
    NudgeToWake::breathe(sleepBubble);

    // An invisible hit area over the grandpa.
    godBtn = NudgeToWake::createButton([this](Ref* sender) { godBtnCallBack(sender); });
    itemMenu = Menu::create(godBtn);
    itemMenu->setPosition(0, 0);
    addChild(itemMenu, 0);

    // The ending waits over everything, the dialogue box included.
    endingLayer = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height);
    endingLayer->setOpacity(0);
    addChild(endingLayer, kEndingZ);

    Label* message = Label::createWithTTF("뭐야 꿈이 아니었어...?", kFont, 32, Size::ZERO, TextHAlignment::Center,
                                          TextVAlignment::Center);
    message->setTextColor(Color4B(255, 255, 255, 255));
    message->setOpacity(0);
    message->setPosition(winSize.width / 2, winSize.height / 2 + 65);
    endingLayer->addChild(message, 0, kMessageTag);

    mainBtn = MenuItemImage::create("images/game18/game18_main_btn_n.png", "images/game18/game18_main_btn_s.png",
                                    [this](Ref* sender) { mainGoBtnCallBack(sender); });
    mainBtn->setAnchorPoint(Vec2(0.5f, 0.5f));
    mainBtn->setPosition(winSize.width / 2, 350);
    mainBtn->setVisible(false);
    mainBtn->setOpacity(0);
    endingMenu = Menu::create(mainBtn);
    endingMenu->setPosition(0, 0);
    endingLayer->addChild(endingMenu, 0);
    return true;
}

void GameScene18::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene18::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene18::onExit() {
    TQGameLayer::onExit();
}

void GameScene18::buttonEnable() {
    TQGameLayer::buttonEnable();
    // This is the menu's own switch, apart from the grandpa button's. Turning it on does not open
    // the nudge game, since godBtn stays disabled until startNudgeGame.
    itemMenu->setEnabled(true);
}

void GameScene18::buttonDisable() {
    TQGameLayer::buttonDisable();
    itemMenu->setEnabled(false);
}

void GameScene18::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { playerSays(); })));
}

bool GameScene18::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
        blink();
        break;
    case 2:
        eyeGlance();
        break;
    case 3:
        playerSays();
        break;
    case 4:
        startNudgeGame();
        break;
    case 5:
    case 6:
        godSays();
        break;
    case 7:
        startEnding();
        break;
    default:
        break;
    }
    return true;
}

void GameScene18::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene18::godSays() {
    startText(texts, textIndex, god, kGodName, false, 1.0f);
}

// Open eyes are chapter 4's picture with the eye on top; closed ones are this chapter's picture alone.
void GameScene18::setEyesOpen(bool open) {
    player->setTexture(open ? kEyesOpen : kEyesClosed);
    playerEye->setVisible(open);
}

// He blinks himself awake and stays awake; line 1 comes 1.9 s after the tap.
void GameScene18::blink() {
    // textIndex stays 1 until playerSays at the end, so the box goes away first: another tap
    // reaching the handler would start a second blink over this one.
    TQStage::hideTextBox(this);
    player->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { setEyesOpen(true); }),
                                       DelayTime::create(0.35f), CallFunc::create([this] { setEyesOpen(false); }),
                                       DelayTime::create(0.35f), CallFunc::create([this] { setEyesOpen(true); }),
                                       DelayTime::create(0.2f), CallFunc::create([this] { setEyesOpen(false); }),
                                       DelayTime::create(0.2f), CallFunc::create([this] { setEyesOpen(true); }),
                                       DelayTime::create(0.5f), CallFunc::create([this] { playerSays(); })));
}

// A look at the grandpa on his shoulder while he grumbles about it.
void GameScene18::eyeGlance() {
    TQStage::eyeGlance(playerEye);
    playerSays();
}

void GameScene18::startNudgeGame() {
    TQStage::hideTextBox(this);
    TQStage::gameModeOn(this);
    godBtn->setEnabled(true);
}

void GameScene18::godBtnCallBack(Ref*) {
    NudgeToWake::nudge(godSleep, godBtn, nudgeCount, [this] { nudgeEnd(); });
}

void GameScene18::nudgeEnd() {
    if (NudgeToWake::nudgeEnded(godSleep, nudgeCount))
        wakeUp();
}

// He blinks awake on the looking picture, sits up and speaks 3.3 s after he starts to wake.
void GameScene18::wakeUp() {
    NudgeToWake::wakeUp(god, godSleep, sleepBubble, kGodLooking, {CallFunc::create([this] {
                            godSleep->setRotation(0);
                            godSleep->setOpacity(0);
                            TQStage::gameModeOff(this);
                            godSays();
                        })});
}

// The grandpa's question was no dream after all: black, the message, then the way back to the menu.
void GameScene18::startEnding() {
    TQEnvironment::getInstance()->setCurSceneScreen(kEndingScreen);
    TQStage::hideTextBox(this);
    // The music stops as the darkening begins, 1.5 s after the tap; the message sequence starts at
    // 3.5 s, on full black.
    endingLayer->runAction(Sequence::create(DelayTime::create(1.5f),
                                            CallFunc::create([] { TQUtils::stopBackgroundMusic(); }),
                                            FadeIn::create(2.0f), CallFunc::create([this] { endingMessage(); })));
}

void GameScene18::endingMessage() {
    // One label carries both texts. The callback sits between fading out and fading in, 5.5 s into
    // the sequence, so the words change while nothing can be seen.
    endingLayer->getChildByTag(kMessageTag)
        ->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(1.0f), DelayTime::create(3.0f),
                                     FadeOut::create(1.0f), CallFunc::create([this] { endingButton(); }),
                                     FadeIn::create(1.0f)));
}

void GameScene18::endingButton() {
    static_cast<Label*>(endingLayer->getChildByTag(kMessageTag))->setString("To Be Continued...");
    mainBtn->setVisible(true);
    // Runs alongside the label's second fade, so the button and the new text appear together.
    mainBtn->runAction(FadeIn::create(1.0f));
}

// A new game from the start: the menu's continue will begin at chapter 1.
void GameScene18::mainGoBtnCallBack(Ref*) {
    TQUtils::playEffect("sounds/sound_btn_click.mp3");
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("UDKey_GAME_STAGE", 1);
    store->flush();
    TQStage::chapterFade(mainMenuScene());
}
