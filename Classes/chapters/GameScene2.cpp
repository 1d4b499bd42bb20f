#include "chapters/GameScene2.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 2;

// The chapter keeps no script: the player speaks once, when the race is decided, on the left plate.
const char* const kWonLine = "휴, 늦지 않았다! 게이트가 닫히기 전에 도착했어. 이제 진짜 비행기를 타는구나!";
const char* const kLostLine = "게이트를 못 찾아서 비행기를 놓쳐 버렸어... 어쩔 수 없지, 다음 비행기를 타야겠다.";

const char* const kBoardText = "*20초뒤 게이트가 닫힙니다*";
const char* const kGameModeText = "게임 모드\n(캐릭터를 터치 하시오)";

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kPlayerImage = "images/game2/game2_player1.png";
const char* const kPlayerHurriedImage = "images/game2/game2_player2.png";
const char* const kGirlImage = "images/game2/game2_girl.png";
const char* const kStepSound = "sounds/sound_tree_attack.mp3";
const char* const kCrowdMusic = "sounds/sound_people.mp3";
const char* const kClockKey = "clockTick";

const int kRaceSeconds = 20;
const int kStretches = 6;
const float kWalkSeconds = 1.4f;
const float kBoardScrollSeconds = 7.0f;
const float kResultDelay = 0.5f;

// Where the player's feet (his bottom-left corner) stand after each stretch.
const Vec2 kStretchEnds[kStretches] = {{506, 624}, {473, 523}, {375, 451}, {189, 506}, {201, 622}, {201, 689}};

const Color4B kBlack(0, 0, 0, 255);

} // namespace

Scene* GameScene2::createScene() {
    return TQStage::createChapterScene<GameScene2>(kChapter);
}

GameScene2* GameScene2::create() {
    return TQStage::createChapter<GameScene2>();
}

GameScene2::GameScene2()
    : menu(nullptr), playerBtn(nullptr), girlBtn(nullptr), girlTalk(nullptr), line1(nullptr), line2(nullptr),
      stepCount(0), seconds(0), won(false) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene2::~GameScene2() = default;

bool GameScene2::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    line1 = Sprite::create("images/game2/game2_line1.png");
    line1->setAnchorPoint(Vec2(0, 0));
    line1->setPosition(142, 887);
    addChild(line1, 0);

    playerBtn = MenuItemSprite::create(Sprite::create(kPlayerImage), Sprite::create(kPlayerImage),
                                       [this](Ref* sender) { playerBtnCallBack(sender); });
    playerBtn->setAnchorPoint(Vec2(0.5f, 0));
    playerBtn->setPosition(playerBtn->getContentSize().width / 2 + 534, 730);

    girlBtn = MenuItemSprite::create(Sprite::create(kGirlImage), Sprite::create(kGirlImage),
                                     [this](Ref* sender) { girlBtnCallBack(sender); });
    girlBtn->setAnchorPoint(Vec2(0.5f, 0));
    girlBtn->setPosition(girlBtn->getContentSize().width / 2 + 9, 661);

    girlTalk = Sprite::create("images/game2/game2_girl_talk.png");
    girlTalk->setAnchorPoint(Vec2(0, 0));
    girlTalk->setPosition(50, 1044);
    girlTalk->setScale(0);
    addChild(girlTalk, 0);

    menu = Menu::create(playerBtn, girlBtn);
    menu->setPosition(0, 0);
    addChild(menu, 0);

    line2 = Sprite::create("images/game2/game2_line2.png");
    line2->setAnchorPoint(Vec2(0, 0));
    line2->setPosition(142, 720);
    line2->setOpacity(0);
    addChild(line2, 1);

    Sprite* board = Sprite::create("images/game2/game2_elec_bg.png");
    board->setAnchorPoint(Vec2(0, 1));
    board->setPosition(0, winSize.height);
    addChild(board, 0);

    Label* boardText =
        Label::createWithTTF(kBoardText, kFont, 36, Size::ZERO, TextHAlignment::Left, TextVAlignment::Center);
    boardText->setTextColor(kBlack);
    boardText->setAnchorPoint(Vec2(0, 0.5f));
    board->addChild(boardText);
    scrollBoardText(boardText, board->getContentSize().width, board->getContentSize().height);

    // The race is on from the first frame, so the box shows what to do instead of a line.
    TQStage::gameModeOn(this, kGameModeText);
    return true;
}

// The warning enters at the board's right edge and leaves fully past its left edge, over and over.
void GameScene2::scrollBoardText(Label* text, float boardWidth, float boardHeight) {
    const Vec2 start(boardWidth, boardHeight / 2);
    text->setPosition(start);
    text->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(kBoardScrollSeconds, Vec2(-text->getContentSize().width, start.y)),
                         CallFunc::create([text, start] { text->setPosition(start); }))));
}

// The clock starts as the chapter enters, not when the fade into it is over: the fade is time lost at the gate.
void GameScene2::onEnter() {
    TQGameLayer::onEnter();
    schedule([this](float dt) { clockTick(dt); }, 1.0f, kClockKey);
    // After chapter 1, or after a lost race, the crowd's murmur is already playing and simply carries on.
    if (!TQUtils::isBackgroundMusicPlaying())
        TQUtils::playBackgroundMusic(kCrowdMusic, true);
}

void GameScene2::onExit() {
    TQGameLayer::onExit();
}

void GameScene2::clockTick(float) {
    ++seconds;
    if (seconds != kRaceSeconds)
        return;
    loseRace();
}

// Time is up wherever he is: a stretch under way stops short, and he stands there upright to say so.
void GameScene2::loseRace() {
    unschedule(kClockKey);
    girlBtn->setEnabled(false);
    playerBtn->stopAllActions();
    playerBtn->setVisible(false);
    Sprite* player = standInForPlayer();
    TQStage::gameModeOff(this);
    sayResult(player, kLostLine);
}

void GameScene2::playerBtnCallBack(Ref*) {
    TQUtils::playEffect(kStepSound);
    if (stepCount >= kStretches)
        return;
    const int before = stepCount;
    // The last tap beats the gate the moment it lands, even if the clock would run out during the stretch.
    if (before == kStretches - 1)
        unschedule(kClockKey);
    ++stepCount;
    playerBtn->setEnabled(false);
    // Halfway through he breaks into a run.
    if (before == 3) {
        playerBtn->setNormalImage(Sprite::create(kPlayerHurriedImage));
        playerBtn->setSelectedImage(Sprite::create(kPlayerHurriedImage));
        playerBtn->setDisabledImage(Sprite::create(kPlayerHurriedImage));
    }
    walkTo(kStretchEnds[before].x, kStretchEnds[before].y, stepCount);
}

// One stretch: a waddle of two swings of 2 degrees beside a 1.4 s move of his feet to (x, y).
void GameScene2::walkTo(float x, float y, int step) {
    playerBtn->runAction(Sequence::create(RotateTo::create(0.3f, -2.0f), RotateTo::create(0.3f, 2.0f),
                                          RotateTo::create(0.3f, -2.0f), RotateTo::create(0.3f, 2.0f),
                                          RotateTo::create(0.15f, 0.0f)));
    playerBtn->runAction(
        Sequence::create(MoveTo::create(kWalkSeconds, Vec2(playerBtn->getContentSize().width / 2 + x, y)),
                         CallFunc::create([this, step] { afterWalk(step); })));
}

void GameScene2::afterWalk(int step) {
    MenuItemSprite* player = playerBtn;
    switch (step) {
    case 1:
    case 2:
    case 3:
    case 4:
        player->setEnabled(true);
        break;
    case 5:
        // The floor line turns the corner towards the gate before he may go on.
        line1->runAction(FadeOut::create(0.5f));
        line2->runAction(FadeIn::create(0.5f));
        player->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([player] { player->setEnabled(true); })));
        break;
    case 6:
        arrive();
        break;
    default:
        break;
    }
}

void GameScene2::arrive() {
    playerBtn->setVisible(false);
    Sprite* player = standInForPlayer();
    TQStage::gameModeOff(this);
    sayResult(player, kWonLine);
    won = true;
}

// A plain, upright picture of the player where the item stands, so that he can speak with the item out of play.
Sprite* GameScene2::standInForPlayer() {
    Sprite* player = Sprite::create(kPlayerImage);
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(playerBtn->getPosition());
    addChild(player, 0);
    return player;
}

void GameScene2::sayResult(Sprite* speaker, const char* line) {
    const std::string text = line;
    speaker->runAction(Sequence::create(DelayTime::create(kResultDelay), CallFunc::create([this, speaker, text] {
                                            startText(text, speaker, TQEnvironment::getInstance()->nickName, true,
                                                      1.0f);
                                        })));
}

// She has nothing to do with the race: every tap pops her bubble and makes her bounce, however often.
void GameScene2::girlBtnCallBack(Ref*) {
    TQUtils::playEffect(kStepSound);
    girlTalk->setVisible(true);
    MenuItemSprite* girl = girlBtn;
    girlTalk->runAction(Sequence::create(
        ScaleTo::create(0.2f, 1.0f), EaseIn::create(ScaleTo::create(0.2f, 1.0f), 2.0f), CallFunc::create([girl] {
            girl->runAction(Sequence::create(ScaleTo::create(0.3f, 1.0f, 1.05f), ScaleTo::create(0.3f, 1.0f, 1.0f),
                                             ScaleTo::create(0.3f, 1.0f, 1.05f), ScaleTo::create(0.3f, 1.0f, 1.0f)));
        })));
}

void GameScene2::buttonEnable() {
    TQGameLayer::buttonEnable();
    menu->setEnabled(true);
}

void GameScene2::buttonDisable() {
    TQGameLayer::buttonDisable();
    menu->setEnabled(false);
}

// The only line is the result, so the one tap that reads it decides where the story goes.
bool GameScene2::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    TQStage::hideTextBox(this);
    girlBtn->setEnabled(false);
    if (won) {
        // Chapter 3 brings its own track.
        TQUtils::stopBackgroundMusic();
        TQStage::chapterFade(chapterScene(3));
    } else {
        // The murmur plays on, and the new race leaves it alone.
        TQStage::chapterFade(GameScene2::createScene());
    }
    return true;
}
