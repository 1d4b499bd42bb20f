#include "chapters/GameScene4.h"

#include "chapters/NudgeToWake.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 4;

// Line 2 is the grandpa talking in his sleep on the right plate; every other line is the player's, on the left.
const char* const kLines[] = {
    /* 0 */ "옆자리에 예쁜 여자가 앉기를 바랐는데... 뭐, 괜찮아. 파리의 여자들이 날 기다리고 있으니까!",
    /* 1 */ "비행기가 뜬다! 무, 무서워... 그런데 옆의 할아버지는 왜 자꾸 나를 쳐다보시는 거지?",
    /* 2 */ "드르렁... 쿨... 아가씨... 참으로 곱구먼... 음냐음냐...",
    /* 3 */ "할아버지도 프랑스 여자 꿈을 꾸시나 보네... 그런데 언제까지 내 어깨에 기대 계실 거지?",
    /* 4 */ "이러다 어깨에 담 걸리겠어... 할아버지! 할아버지!",
    /* 5 */ "완전히 깊이 잠드셨네... 안 되겠다, 흔들어서 깨워 드려야지!",
    /* 6 */ "휴... 하마터면 어깨가 빠질 뻔했네.",
    /* 7 */ "이제 거의 다 왔나 봐! 앗, 저기 에펠탑이 보인다!",
};

const char* const kGodLooking = "images/game4/game4_god1.png";
const char* const kGodSeated = "images/game4/game4_god2.png";
const char* const kGodAsleep = "images/game4/game4_god3.png";
// The usual text of gameModeLabel. hourLater borrows that label for its caption and has to put
// this text back.
const char* const kGameMode = "게임 모드";
const char* const kHourLater = "1시간 후";

const int kBlackZ = 20;

Texture* cachedTexture(const char* path) {
    return TextureCache::getInstance().addImage(path);
}

} // namespace

Scene* GameScene4::createScene() {
    return TQStage::createChapterScene<GameScene4>(kChapter);
}

GameScene4* GameScene4::create() {
    return TQStage::createChapter<GameScene4>();
}

GameScene4::GameScene4()
    : gameMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), god(nullptr), godSleep(nullptr),
      sleepBubble(nullptr), godBtn(nullptr), blackLayer(nullptr), pushCount(0) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    // The lines go through withNickName once, as the layer is built, whereas speak() looks the
    // nickname up each time for the name plate.
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene4::~GameScene4() = default;

bool GameScene4::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    player = Sprite::create("images/game4/game4_player.png");
    player->setAnchorPoint(Vec2(0, 0));
    player->setPosition(221, 416);
    addChild(player, 0);

    // The eye is the player's child, so (60, 207) counts from his lower left corner: with him at
    // (221, 416) it lands at (281, 623) on the layer, and it follows him when he moves.
    eye = Sprite::create("images/game4/game4_player_eye.png");
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(60, 207);
    player->addChild(eye, 0);

    god = NudgeToWake::addGrandpa(this, kGodSeated);
    // Its tag tells whether a nudge is still running.
    godSleep = NudgeToWake::addGrandpa(this, kGodAsleep, 0);
    godSleep->setOpacity(0);
    sleepBubble = NudgeToWake::addBubble(this);

    godBtn = NudgeToWake::createButton([this](Ref* sender) { godBtnCallBack(sender); });
    gameMenu = Menu::create(godBtn);
    gameMenu->setPosition(0, 0);
    addChild(gameMenu, 0);

    blackLayer = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height);
    blackLayer->setOpacity(0);
    addChild(blackLayer, kBlackZ);
    return true;
}

void GameScene4::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene4::onExit() {
    TQGameLayer::onExit();
}

void GameScene4::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    // Chapter 3's tune carries on through the fade; from the menu's continue it is started here.
    if (!TQUtils::isBackgroundMusicPlaying())
        TQUtils::playBackgroundMusic("sounds/sound_bgm_game3.mp3", true);
}

void GameScene4::gameStart() {
    player->runAction(Sequence::create(
        DelayTime::create(0.6f), CallFunc::create([this] {
            speak();
            // The grandpa keeps turning to look at the nervous newcomer beside him.
            god->runAction(RepeatForever::create(Sequence::create(
                CallFunc::create([this] { god->setTexture(cachedTexture(kGodLooking)); }), DelayTime::create(4.0f),
                CallFunc::create([this] { god->setTexture(cachedTexture(kGodSeated)); }), DelayTime::create(4.0f))));
        })));
}

// Needs gameMenu, which is null until init has made it. This switches the whole menu; godBtn has a
// switch of its own, turned on at case 6, and a tap needs both.
void GameScene4::buttonEnable() {
    TQGameLayer::buttonEnable();
    gameMenu->setEnabled(true);
}

void GameScene4::buttonDisable() {
    TQGameLayer::buttonDisable();
    gameMenu->setEnabled(false);
}

bool GameScene4::textBgBtnCallBackIsTextShowing(Ref* sender) {
    // A true from the base means the tap is already used up, so the script must stay where it is.
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
        TQUtils::playEffect("sounds/sound_plane.mp3");
        speak();
        TQStage::eyeJitter(eye, 10);
        break;
    case 2:
        TQStage::hideTextBox(this);
        hourLater();
        break;
    case 3:
        TQStage::eyeGlance(eye);
        speak();
        break;
    case 4:
    case 5:
    case 7:
        speak();
        break;
    case 6:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this, kGameMode);
        godBtn->setEnabled(true);
        break;
    case 8:
        TQStage::hideTextBox(this);
        TQUtils::stopBackgroundMusic();
        TQStage::chapterFade(chapterScene(5));
        break;
    default:
        break;
    }
    return true;
}

// The player is never scaled, so he rests at 1.0; reading his scale here would catch it mid-pulse.
void GameScene4::speak() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
}

// An hour passes behind the black curtain; the caption belongs to the box underneath, so it shows as the black
// lifts.
void GameScene4::hourLater() {
    blackLayer->runAction(Sequence::create(FadeIn::create(1.0f), CallFunc::create([this] {
                                               gameModeLabel->setVisible(true);
                                               gameModeLabel->setString(kHourLater);
                                           }),
                                           DelayTime::create(0.3f), FadeOut::create(1.0f), DelayTime::create(1.0f),
                                           CallFunc::create([this] { fallAsleep(); }), DelayTime::create(1.0f),
                                           CallFunc::create([this] {
                                               gameModeLabel->setVisible(false);
                                               gameModeLabel->setString(kGameMode);
                                               startText(texts, textIndex, nullptr, "할아버지", false, 1.0f);
                                           })));
}

// He nods left and right, then sinks onto the player's shoulder and the bubble swells and breathes.
void GameScene4::fallAsleep() {
    // He is fully visible at 0.5 s, while the upright picture fades from 0.4 s to 0.7 s, so the
    // two overlap and the seat is not left empty. The bubble comes at 2.6 s, after the nods and
    // the lean.
    godSleep->runAction(
        Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.3f), RotateTo::create(0.4f, -5.0f),
                         RotateTo::create(0.1f, 0.0f), RotateTo::create(0.4f, 5.0f), RotateTo::create(0.1f, 0.0f),
                         EaseIn::create(RotateTo::create(0.8f, NudgeToWake::LEAN), 1.6f), CallFunc::create([this] {
                             TQUtils::playEffect("sounds/sound_tree_attack2.mp3");
                             NudgeToWake::breathe(sleepBubble);
                         })));
    // Has to come before the fade is started: it ends the endless look loop, and called later it
    // would drop the fade as well.
    god->stopAllActions();
    god->runAction(Sequence::create(DelayTime::create(0.4f), FadeOut::create(0.3f)));
}

void GameScene4::godBtnCallBack(Ref*) {
    // This class only sets pushCount to 0 at construction; after that it is handed to nudge and
    // nudgeEnded, whose answer in pushEnd decides whether he wakes.
    NudgeToWake::nudge(godSleep, godBtn, pushCount, [this] { pushEnd(); });
}

void GameScene4::pushEnd() {
    if (NudgeToWake::nudgeEnded(godSleep, pushCount))
        wakeUp();
}

// He blinks awake, sits up and stays on the asleep picture, only upright again; then the player speaks.
void GameScene4::wakeUp() {
    NudgeToWake::wakeUp(god, godSleep, sleepBubble, kGodLooking,
                        {CallFunc::create([this] {
                             godSleep->setRotation(0);
                             showSleeping(true);
                         }),
                         DelayTime::create(0.5f), CallFunc::create([this] {
                             TQStage::gameModeOff(this);
                             speak();
                         })});
}

// Blinking is a swap between the two pictures at the same spot.
void GameScene4::showSleeping(bool sleeping) {
    NudgeToWake::showSleeping(god, godSleep, sleeping);
}
