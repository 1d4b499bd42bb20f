#include "chapters/GameScene11.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 11;

// Every line is the player's, on the left plate under his nickname.
const char* const kLines[] = {
    /* 0 */ "와, 오랜만에 집에 돌아왔다!",
    /* 1 */ "으악, 이불은 꽁꽁 얼어붙었고 바닥은 완전히 스케이트장이잖아! 당장 에어컨부터 꺼야겠어!",
    /* 2 */ "휴, 살았다... 하마터면 전기 요금 폭탄을 맞을 뻔했네.",
    /* 3 */ "그나저나 이 좁아터진 방... 이렇게 빨리 돌아올 줄은 몰랐는데, 정말 지긋지긋하다.",
    /* 4 */ "가만, 나는 신이잖아! 현금쯤이야 그냥 만들어 내면 되는데 왜 진작 그 생각을 못 했지?",
    /* 5 */ "현금! 한 10억 원 정도면 되겠지?",
    /* 6 */ "(하늘과 교신 중) 여기는 지상! 현금 10억 원을 내려보내 주세요!",
    /* 7 */ "우와, 이 많은 돈을 다 어떻게 쓰지? 이제 나도 부자다!",
    /* 8 */ "에잇, 아직 돈이 모자라잖아!",
};

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kRemoteOff = "images/game11/game11_rc2.png";
const char* const kPocketPicture = "images/game11/game11_money_pocket.png";

const int kPocketGlowTag = 0;
const int kPocketBagTag = 1;
const int kBillCount = 27;
const int kPocketCount = 10;
const float kFloorY = 416;
const float kPocketFloorY = 378;
const float kBarHeight = 66;
const float kBarStep = 72;

// Where each caught pocket lands on the heap at the lower left, and what the bar reads then.
const struct {
    float x;
    float y;
    const char* progress;
} kPile[kPocketCount] = {
    {-28, 392, "1억(10%)"}, {52, 391, "2억(20%)"},   {125, 394, "3억(30%)"}, {187, 390, "4억(40%)"},
    {-25, 488, "5억(50%)"}, {59, 448, "6억(60%)"},   {112, 488, "7억(70%)"}, {-23, 578, "8억(80%)"},
    {56, 540, "9억(90%)"},  {20, 615, "10억(100%)"},
};

Label* barLabel(const char* text) {
    Label* label = Label::createWithTTF(text, kFont, 37, Size::ZERO, TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor(Color4B(0, 0, 0, 255));
    label->setVisible(false);
    return label;
}

// A left edge anywhere from 0 to 720 - width. A picture as wide as the screen or wider still drops, at the
// left edge, instead of asking for a draw from an empty range.
int dropX(Node* node) {
    return TQUtils::getArc4random(std::max(1, 721 - static_cast<int>(node->getContentSize().width)));
}

// The glow and the bag hung on a pocket, by their tags. The item's own pictures carry the default tag 0 as
// well, so they are passed over.
Node* pocketPart(MenuItem* pocket, int tag) {
    auto* item = dynamic_cast<MenuItemSprite*>(pocket);
    for (Node* child : pocket->getChildren()) {
        const bool isLook = item && (child == item->getNormalImage() || child == item->getSelectedImage() ||
                                     child == item->getDisabledImage());
        if (!isLook && child->getTag() == tag)
            return child;
    }
    return nullptr;
}

Action* coldPuff() {
    return RepeatForever::create(
        Sequence::create(FadeIn::create(1.0f), DelayTime::create(0.5f), FadeOut::create(1.0f)));
}

} // namespace

Scene* GameScene11::createScene() {
    return TQStage::createChapterScene<GameScene11>(kChapter);
}

GameScene11* GameScene11::create() {
    return TQStage::createChapter<GameScene11>();
}

GameScene11::GameScene11()
    : menu(nullptr), textIndex(0), player(nullptr), eye(nullptr), wind1(nullptr), wind2(nullptr), rcBtn(nullptr),
      barBg(nullptr), barFill(nullptr), leftLabel(nullptr), rightLabel(nullptr), progressLabel(nullptr),
      moneyPocketMenu(nullptr), moneyIdx(0), moneyPocketIdx(0), moneyPocketGetCnt(0), isVerdictTaken(false) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene11::~GameScene11() = default;

bool GameScene11::init() {
    if (!TQGameLayer::init())
        return false;
    const float W = winSize.width;
    const float H = winSize.height;

    TQStage::addBackground(this, kChapter);

    player = Sprite::create("images/game11/game11_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(-player->getContentSize().width / 2, kFloorY);
    addChild(player, 1);

    eye = Sprite::create("images/game11/game11_player_eye.png");
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(69, 265);
    player->addChild(eye, 0, 0);

    // The two puffs breathe out of the air conditioner in turn, a second apart.
    wind1 = Sprite::create("images/game11/game11_wind.png");
    wind1->setAnchorPoint(Vec2(0, 0));
    wind1->setPosition(374, 1017);
    wind1->setOpacity(0);
    addChild(wind1, 0);
    wind1->runAction(coldPuff());

    wind2 = Sprite::create("images/game11/game11_wind.png");
    wind2->setAnchorPoint(Vec2(0, 0));
    wind2->setPosition(428, 1013);
    wind2->setOpacity(0);
    addChild(wind2, 0);
    Sprite* secondPuff = wind2;
    wind2->runAction(Sequence::create(DelayTime::create(1.0f),
                                      CallFunc::create([secondPuff] { secondPuff->runAction(coldPuff()); })));

    rcBtn = MenuItemImage::create("images/game11/game11_rc1.png", kRemoteOff,
                                  [this](Ref* sender) { rcBtnCallBack(sender); });
    rcBtn->setAnchorPoint(Vec2(0, 0));
    rcBtn->setPosition(400, 479);
    rcBtn->setEnabled(false);
    menu = Menu::create(rcBtn);
    menu->setPosition(0, 0);
    addChild(menu, 0);

    for (int i = 0; i < kBillCount; ++i) {
        Sprite* bill = Sprite::create("images/game11/game11_money" + std::to_string(i % 9 + 1) + ".png");
        bill->setAnchorPoint(Vec2(0, 0));
        bill->setVisible(false);
        addChild(bill, 3);
        moneyList.pushBack(bill);
    }

    for (int i = 0; i < kPocketCount; ++i) {
        MenuItemImage* pocket =
            MenuItemImage::create("images/game11/game11_money_pocket2.png", "images/game11/game11_money_pocket2.png",
                                  [this](Ref* sender) { showMoneyPocketBtnCallBack(sender); });
        pocket->setAnchorPoint(Vec2(0, 0));
        pocket->setVisible(false);
        pocket->setTag(i);
        const Size size = pocket->getContentSize();
        const Vec2 centre(size.width / 2, size.height / 2);

        Sprite* glow = Sprite::create("images/game11/game11_money_effect.png");
        glow->setPosition(centre);
        pocket->addChild(glow, 0, kPocketGlowTag);
        glow->runAction(RepeatForever::create(RotateBy::create(0.5f, 180)));

        Sprite* bag = Sprite::create(kPocketPicture);
        bag->setPosition(centre);
        pocket->addChild(bag, 0, kPocketBagTag);
        moneyPocketList.pushBack(pocket);
    }
    moneyPocketMenu = Menu::createWithArray(moneyPocketList);
    moneyPocketMenu->setPosition(0, 0);
    addChild(moneyPocketMenu, 4);

    barBg = LayerColor::create(Color4B(233, 233, 233, 255), W, kBarHeight);
    barBg->setPosition(0, H - kBarHeight);
    barBg->setVisible(false);
    addChild(barBg, 5);

    barFill = LayerColor::create(Color4B(255, 198, 0, 255), 0, kBarHeight);
    barFill->setPosition(0, H - kBarHeight);
    barFill->setVisible(false);
    addChild(barFill, 5);

    leftLabel = barLabel("0원");
    leftLabel->setPosition(leftLabel->getContentSize().width / 2 + 10, H - kBarHeight / 2);
    addChild(leftLabel, 5);

    rightLabel = barLabel("10억");
    rightLabel->setPosition(W - rightLabel->getContentSize().width / 2 - 10, H - kBarHeight / 2);
    addChild(rightLabel, 5);

    progressLabel = barLabel("0원(0%)");
    progressLabel->setPosition(W / 2, H - kBarHeight / 2);
    addChild(progressLabel, 5);
    return true;
}

void GameScene11::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene11::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
}

// Whatever still sounds of the money tune ends with the room, on the way on and on the way round again alike.
void GameScene11::onExit() {
    TQGameLayer::onExit();
    TQUtils::stopBackgroundMusic();
}

void GameScene11::buttonEnable() {
    TQGameLayer::buttonEnable();
    menu->setEnabled(true);
    moneyPocketMenu->setEnabled(true);
}

void GameScene11::buttonDisable() {
    TQGameLayer::buttonDisable();
    menu->setEnabled(false);
    moneyPocketMenu->setEnabled(false);
}

void GameScene11::gameStart() {
    TQUtils::playBackgroundMusic("sounds/sound_aircon.mp3", true);
    player->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(player->getContentSize().width + 20, 0)),
                         DelayTime::create(0.5f), CallFunc::create([this] {
                             startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
                         })));
    TQStage::walkWobble(player, 3, 0.3f);
}

bool GameScene11::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
        TQStage::eyeGlance(eye);
        playerSays();
        break;
    case 2:
        // Over to the remote on the desk; it only takes a tap once he stands by it, drawn over him.
        TQStage::hideTextBox(this);
        player->runAction(Sequence::create(MoveBy::create(2.0f, Vec2(228, 0)), CallFunc::create([this] {
                                               TQUtils::playEffect("sounds/sound_tree_attack2.mp3");
                                               rcBtn->setPosition(397, 545);
                                               rcBtn->setEnabled(true);
                                               TQStage::gameModeOn(this);
                                               menu->setLocalZOrder(2);
                                           })));
        TQStage::walkWobble(player, 2, 0.3f);
        break;
    case 3:
    case 4:
    case 5:
        playerSays();
        break;
    case 6:
        // A look up at the sky he is calling.
        eye->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0, 6)), DelayTime::create(2.0f),
                                        MoveBy::create(0.2f, Vec2(0, -6))));
        playerSays();
        break;
    case 7:
        startMoneyRain();
        break;
    case 8:
        TQStage::hideTextBox(this);
        TQStage::chapterFade(chapterScene(12));
        break;
    case 9:
        TQStage::hideTextBox(this);
        TQStage::chapterFade(GameScene11::createScene());
        break;
    default:
        break;
    }
    return true;
}

// The air conditioner goes quiet and its puffs die away; the remote is tossed onto the floor.
void GameScene11::rcBtnCallBack(Ref*) {
    TQUtils::playEffect("sounds/sound_btn2.wav");
    rcBtn->setEnabled(false);
    rcBtn->setNormalImage(Sprite::create(kRemoteOff));
    rcBtn->setSelectedImage(Sprite::create(kRemoteOff));
    rcBtn->setDisabledImage(Sprite::create(kRemoteOff));
    TQUtils::stopBackgroundMusic();
    for (Sprite* wind : {wind1, wind2}) {
        wind->stopAllActions();
        wind->runAction(FadeOut::create(0.5f));
    }
    rcBtn->runAction(Sequence::create(DelayTime::create(0.5f),
                                      CallFunc::create([] { TQUtils::playEffect("sounds/sound_jump.wav"); }),
                                      JumpBy::create(0.5f, Vec2(121, -94), 30, 1), CallFunc::create([this] {
                                          TQStage::gameModeOff(this);
                                          playerSays();
                                      })));
}

// The wish is heard: the tune plays once, the bar shows how far to a billion, the notes start to rain and a
// second later the first pocket falls.
void GameScene11::startMoneyRain() {
    TQUtils::playBackgroundMusic("sounds/sound_bgm_game11.mp3");
    TQStage::hideTextBox(this);
    for (Node* bar : {static_cast<Node*>(barBg), static_cast<Node*>(barFill), static_cast<Node*>(leftLabel),
                      static_cast<Node*>(rightLabel), static_cast<Node*>(progressLabel)})
        bar->setVisible(true);
    TQStage::gameModeOn(this);
    showMoney();
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { showMoneyPocket(); })));
}

void GameScene11::showMoney() {
    Sprite* bill = moneyList.at(static_cast<size_t>(moneyIdx));
    moneyIdx = (moneyIdx + 1) % static_cast<int>(moneyList.size());

    const float x = static_cast<float>(dropX(bill));
    bill->setPosition(x, winSize.height);
    bill->setVisible(true);
    const float fall = static_cast<float>(TQUtils::getArc4random(3, 2));
    // Each note that lands leaves a copy of itself on the floor, so the room fills up as the rain goes on.
    bill->runAction(Sequence::create(MoveTo::create(fall, Vec2(x, kFloorY)), CallFunc::create([this, bill] {
                                         TQUtils::playEffect("sounds/sound_jump2.mp3");
                                         Sprite* landed = Sprite::createWithSpriteFrame(bill->getSpriteFrame());
                                         landed->setAnchorPoint(Vec2(0, 0));
                                         landed->setPosition(bill->getPosition());
                                         addChild(landed, 3);
                                     }),
                                     Hide::create()));

    const int tenths = TQUtils::getArc4random(10, 1);
    float delay = static_cast<float>(TQUtils::getArc4random(1)) + tenths * 0.1f;
    if (delay < 0.4f)
        delay = 0.4f;
    else if (TQUtils::getArc4random(3) == 0 && delay > 0.6f)
        delay = 0.6f;
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { showMoney(); })));
}

void GameScene11::showMoneyPocket() {
    if (moneyPocketIdx == kPocketCount)
        return;
    MenuItem* pocket = moneyPocketList.at(static_cast<size_t>(moneyPocketIdx));
    ++moneyPocketIdx;

    const float x = static_cast<float>(dropX(pocket));
    pocket->setPosition(x, winSize.height - 38);
    pocket->setVisible(true);

    // Never quicker than 1.4 s, so every pocket can be caught, and often just that quick.
    const int fallSeconds = TQUtils::getArc4random(3);
    const int fallTenths = TQUtils::getArc4random(10, 1);
    float fall = static_cast<float>(fallSeconds) + fallTenths * 0.1f;
    if (fall < 1.4f)
        fall = 1.4f;
    else if (TQUtils::getArc4random(4) == 0)
        fall = 1.4f;
    pocket->runAction(Sequence::create(MoveTo::create(fall, Vec2(x, kPocketFloorY)),
                                       CallFunc::create([this, pocket] { moneyPocketLanded(pocket); })));

    const int nextSeconds = TQUtils::getArc4random(3);
    const int nextTenths = TQUtils::getArc4random(10, 1);
    const float next = std::max(1.3f, static_cast<float>(nextSeconds) + nextTenths * 0.1f);
    runAction(Sequence::create(DelayTime::create(next), CallFunc::create([this] { showMoneyPocket(); })));
}

void GameScene11::showMoneyPocketBtnCallBack(Ref* sender) {
    auto* pocket = dynamic_cast<MenuItem*>(sender);
    if (!pocket || moneyPocketGetCnt >= kPocketCount)
        return;
    pocket->setVisible(false);
    pocket->stopAllActions();
    TQUtils::playEffect("sounds/sound_item_get.mp3");

    const auto& slot = kPile[moneyPocketGetCnt];
    Sprite* heaped = Sprite::create(kPocketPicture);
    heaped->setAnchorPoint(Vec2(0, 0));
    heaped->setPosition(slot.x, slot.y);
    addChild(heaped, 4);
    progressLabel->setString(slot.progress);

    barFill->setContentSize(Size(kBarStep * static_cast<float>(moneyPocketGetCnt + 1), kBarHeight));
    ++moneyPocketGetCnt;

    // He glances at his growing heap.
    eye->runAction(
        Sequence::create(MoveBy::create(0.2f, Vec2(-5, 0)), DelayTime::create(1.0f), MoveBy::create(0.2f, Vec2(5, 0))));

    if (moneyPocketIdx == kPocketCount)
        armVerdict();
}

// A pocket that reached the floor uncaught is lost: its glow and bag vanish and its shell fades away.
void GameScene11::moneyPocketLanded(MenuItem* pocket) {
    TQUtils::playEffect("sounds/sound_jump2.mp3");
    pocket->setEnabled(false);
    for (int part : {kPocketGlowTag, kPocketBagTag})
        if (Node* shown = pocketPart(pocket, part))
            shown->setVisible(false);
    pocket->runAction(FadeOut::create(0.5f));
    if (moneyPocketIdx == kPocketCount)
        armVerdict();
}

// Once the last pocket is in the air, every catch or landing stops the rain; the verdict waits for the last
// pocket still falling, and then comes once.
void GameScene11::armVerdict() {
    if (isVerdictTaken)
        return;
    stopAllActions();
    if (isAnyPocketFalling())
        return;
    isVerdictTaken = true;
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { gameSuccess(); })));
}

// Caught pockets are hidden and landed ones are off, so a pocket that is shown and takes taps is in the air.
bool GameScene11::isAnyPocketFalling() const {
    for (MenuItem* pocket : moneyPocketList)
        if (pocket->isVisible() && pocket->isEnabled())
            return true;
    return false;
}

void GameScene11::gameSuccess() {
    TQStage::gameModeOff(this);
    if (moneyPocketGetCnt == kPocketCount) {
        player->runAction(Sequence::create(DelayTime::create(0.5f), JumpBy::create(0.8f, Vec2(0, 0), 30, 2),
                                           CallFunc::create([this] { playerSays(); })));
        TQStage::eyeJitter(eye, 4);
    } else {
        logfLevel(LogLevel::Debug, "money game lost at line %d", textIndex);
        stopAllActions();
        textIndex = 8;
        playerSays();
    }
}

void GameScene11::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}
