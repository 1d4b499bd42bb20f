#include "chapters/GameScene8.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 8;

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kManName = "벤치앞 외국인";

// Every line is the player's, on the left plate under his nickname, except line 9: the man who came back.
const char* const kLines[] = {
    /* 0 */ "역시 파리의 거리는 최고야! 내 지갑을 훔쳐 간 도둑만 잡으면 혼쭐을 내 줄 텐데...",
    /* 1 */ "아야! 웬 나무가 길을 막고 있어? 짜증 나니까 없애 버려야겠다!",
    /* 2 */ "와, 이거 진짜 재밌는데? 설마 아무도 못 봤겠지?",
    /* 3 */ "이번엔 또 뭘 해 볼까?",
    /* 4 */ "아얏! 이번엔 쓰레기통이 나를 쳤어! 저것도 없애 버려야지!",
    /* 5 */ "어? 쓰레기통은 그대로인데 왜 사람이 사라진 거지? 이제 어떡하지?",
    /* 6 */ "큰일 났다! 실수로 사람을 없애 버렸어... 이제 어떡하지?",
    /* 7 */ "%s, 이러면 안 돼! 양심이 있다면 도망치면 안 돼, %s!",
    /* 8 */ "사라진 사람을 되돌리는 마법의 주문... 돌아와라, 얍!",
    /* 9 */ "Oh... 내가 꿈을 꾼 거예요? Why 내 커피가 바닥에 떨어져 있어요?",
    /* 10 */ "휴, 신에게 불가능은 없지! 그래도 진짜 깜짝 놀랐네.",
    /* 11 */ "아 참! 집에 에어컨을 켜 두고 나왔잖아! 전기 요금이 어마어마하게 나오겠는걸...",
    /* 12 */ "게다가 지갑까지 털려서 빈털터리니 제대로 여행하긴 글렀어. 불쌍하다, %s",
    /* 13 */ "그냥 집에 가서 푹 쉬어야겠다.",
    /* 14 */ "신이 된 나라면 지금 당장 한국까지 날아갈 수 있겠지? 자, 출발!",
};

// Answer 1 carries this tag once it has been chosen, so that its later choices step back to line 7.
const int kChosenOnce = 1;

// Both states use the same picture, so an item looks no different while pressed. The anchor is the
// middle of the foot: callers therefore add half the width to the left edge they want, and the
// rocking in bumpReaction pivots on the ground.
MenuItemSprite* streetItem(const char* path, const MenuItem::Callback& callback) {
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(path), Sprite::create(path), callback);
    item->setAnchorPoint(Vec2(0.5f, 0));
    // An item answers taps only when both it and itemMenu are on. buttonEnable switches the whole
    // menu, so this flag is what keeps the tree quiet until case 2, and the wastebasket and the
    // man until case 5.
    item->setEnabled(false);
    return item;
}

// The question and the answers all stand 38 from the left, inside the dialogue box's frame.
Label* panelLabel(const char* text) {
    Label* label = Label::createWithTTF(text, kFont, 32, Size::ZERO, TextHAlignment::Left, TextVAlignment::Top);
    label->setTextColor(Color4B(0, 0, 0, 255));
    TQStage::fitIntoDialogueFrame(label, 38);
    return label;
}

// The anchor is the top left corner, so y is the top of the text, not its baseline. Tag 0 means
// not chosen yet; exampleCallBack1 relies on that starting value.
TQMenuItemLabel* answerItem(const char* text, float y, const MenuItem::Callback& callback) {
    TQMenuItemLabel* item = TQMenuItemLabel::create(panelLabel(text), callback);
    item->setNormalColor(Color3B(0, 0, 0));
    item->setSelectColor(Color3B(78, 78, 78));
    item->setAnchorPoint(Vec2(0, 1));
    item->setPosition(38, y);
    item->setTag(0);
    return item;
}

} // namespace

Scene* GameScene8::createScene() {
    return TQStage::createChapterScene<GameScene8>(kChapter);
}

GameScene8* GameScene8::create() {
    return TQStage::createChapter<GameScene8>();
}

GameScene8::GameScene8()
    : itemMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), treeItem(nullptr), background(nullptr),
      effect(nullptr), effect2(nullptr), wasteBasketItem(nullptr), manItem(nullptr), returnMan(nullptr),
      coffee(nullptr), exampleTitle(nullptr), example1(nullptr), example2(nullptr), exampleMenu(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    // Lines go in by order, so a position in texts is the number beside the line in kLines.
    // Inserting or removing one shifts the cases of the tap switch and the indices 7 and 8 used
    // around the choice.
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene8::~GameScene8() = default;

bool GameScene8::init() {
    if (!TQGameLayer::init())
        return false;

    // The street is twice the window wide; the items, the man's second picture and the coffee live in its
    // space so that they scroll with it.
    background = Sprite::create("images/game8/game8_bg.png");
    // Hung by its top left corner from the top left of the window, so the later scroll only has to
    // change x, from 0 to -720.
    background->setAnchorPoint(Vec2(0, 1));
    background->setPosition(0, winSize.height);
    addChild(background, 0);

    treeItem = streetItem("images/game8/game8_tree.png", [this](Ref* sender) { treeBtnCallBack(sender); });
    treeItem->setPosition(220 + treeItem->getContentSize().width / 2, 267);
    wasteBasketItem =
        streetItem("images/game8/game8_wastebasket.png", [this](Ref* sender) { wasteBasketBtnCallBack(sender); });
    wasteBasketItem->setPosition(1030 + wasteBasketItem->getContentSize().width / 2, 187);
    manItem = streetItem("images/game8/game8_man.png", [this](Ref* sender) { manBtnCallBack(sender); });
    manItem->setPosition(1142 + manItem->getContentSize().width / 2, 212);

    // The man who comes back is a picture of his own, beneath the faded item, which stays off for good.
    returnMan = Sprite::create("images/game8/game8_man.png");
    returnMan->setAnchorPoint(Vec2(0.5f, 0));
    returnMan->setPosition(1142 + returnMan->getContentSize().width / 2, 212);
    returnMan->setOpacity(0);
    background->addChild(returnMan, 0);

    itemMenu = Menu::create(treeItem, wasteBasketItem, manItem);
    itemMenu->setPosition(0, 0);
    background->addChild(itemMenu, 0);

    coffee = Sprite::create("images/game8/game8_coffee.png");
    coffee->setAnchorPoint(Vec2(0.5f, 0));
    coffee->setPosition(1211 + coffee->getContentSize().width / 2, 266);
    background->addChild(coffee, 0);

    player = Sprite::create("images/game8/game8_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    // With the anchor in the middle, minus half the width puts his right edge at x 0, just out of
    // sight. Moving by one full width in gameStart then brings his left edge to 0.
    player->setPosition(-player->getContentSize().width / 2, 652);
    addChild(player, 0);

    eye = Sprite::create("images/game8/game8_player_eye.png");
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(45, 172);
    player->addChild(eye);

    effect = Sprite::create("images/game8/game8_effect.png");
    effect->setAnchorPoint(Vec2(0, 0));
    effect->setPosition(190, 849);
    effect->setVisible(false);
    addChild(effect, 1);

    effect2 = Sprite::create("images/game8/game8_effect2.png");
    const float spinWidth = effect2->getContentSize().width;
    effect2->setAnchorPoint(Vec2(0.5f, 0.5f));
    effect2->setPosition(132 + spinWidth / 2, 757 + spinWidth / 2);
    // Scale 0 is what hides the spin; it stays visible as a node, and spin() makes it appear by
    // growing it to 1.
    effect2->setScale(0);
    addChild(effect2, 1);

    exampleTitle = panelLabel("[선택]\n잘못하여 사람이 사라졌다.");
    exampleTitle->setAnchorPoint(Vec2(0, 1));
    exampleTitle->setPosition(38, 376);
    exampleTitle->setVisible(false);
    addChild(exampleTitle, 20, 0);

    example1 = answerItem("1.그냥 도망간다.", 287, [this](Ref* sender) { exampleCallBack1(sender); });
    example2 =
        answerItem("2.되돌아 오게 하는 방법을 생각한다.", 230, [this](Ref* sender) { exampleCallBack2(sender); });
    exampleMenu = Menu::create(example1, example2);
    exampleMenu->setPosition(0, 0);
    exampleMenu->setVisible(false);
    addChild(exampleMenu, 20);
    return true;
}

void GameScene8::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene8::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    // Chapter 7's street music normally carries on; it only starts afresh when the menu's continue led here.
    if (!TQUtils::isBackgroundMusicPlaying())
        TQUtils::playBackgroundMusic("sounds/sound_bgm_game7.mp3", true);
}

void GameScene8::onExit() {
    TQGameLayer::onExit();
}

void GameScene8::buttonEnable() {
    TQGameLayer::buttonEnable();
    // Turns on the menu as a whole, not its items, so a street item switched off by its own
    // callback stays off. Both menus are null until init has built them.
    itemMenu->setEnabled(true);
    exampleMenu->setEnabled(true);
}

void GameScene8::buttonDisable() {
    TQGameLayer::buttonDisable();
    itemMenu->setEnabled(false);
    exampleMenu->setEnabled(false);
}

void GameScene8::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f),
                                       MoveBy::create(2.0f, Vec2(player->getContentSize().width, 0)),
                                       DelayTime::create(0.5f), CallFunc::create([this] { playerSays(); })));
    TQStage::walkWobble(player, 3, 0.3f);
}

bool GameScene8::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
        // Off to the tree; the bump stops the walk and speaks line 1 once he has turned back.
        TQStage::hideTextBox(this);
        player->runAction(Sequence::create(DelayTime::create(0.1f),
                                           MoveTo::create(2.0f, Vec2(104 + player->getContentSize().width / 2, 652)),
                                           CallFunc::create([this] { bumpReaction(treeItem, false); })));
        TQStage::walkWobble(player, 3, 0.3f);
        break;
    case 2:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        treeItem->setEnabled(true);
        break;
    case 3:
        playerSays();
        break;
    case 4:
        // The street scrolls a whole window to the left while he walks on towards the wastebasket.
        TQStage::hideTextBox(this);
        background->runAction(MoveBy::create(6.0f, Vec2(-720, 0)));
        player->runAction(Sequence::create(MoveBy::create(6.0f, Vec2(87, -57)),
                                           CallFunc::create([this] { bumpReaction(wasteBasketItem, true); })));
        TQStage::walkWobble(player, 7, 0.3f);
        break;
    case 5:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        wasteBasketItem->setEnabled(true);
        manItem->setEnabled(true);
        break;
    case 6:
        // The wastebasket route read line 5; both routes meet at the choice with the index at 7.
        textIndex = 7;
        [[fallthrough]];
    case 7:
    case 8:
        TQStage::hideTextBox(this);
        showChoice();
        break;
    case 9:
        TQStage::hideTextBox(this);
        moveSpinToStreet();
        spin([this] { manComesBack(); });
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        playerSays();
        break;
    case 15:
        TQStage::hideTextBox(this);
        TQUtils::stopBackgroundMusic();
        TQStage::chapterFade(chapterScene(9));
        break;
    default:
        break;
    }
    return true;
}

void GameScene8::treeBtnCallBack(Ref*) {
    // Switched off at once, since the tree starts fading only about a second later and another tap
    // in that time would start a second spin on the same sprite.
    treeItem->setEnabled(false);
    spin([this] { treeVanishes(); });
}

void GameScene8::wasteBasketBtnCallBack(Ref*) {
    wasteBasketItem->setEnabled(false);
    // Either tap turns off both targets, so the man can vanish only once and textIndex moves on by
    // a single route.
    manItem->setEnabled(false);
    moveSpinToStreet();
    spin([this] { manVanishes(false); });
}

void GameScene8::manBtnCallBack(Ref*) {
    wasteBasketItem->setEnabled(false);
    manItem->setEnabled(false);
    moveSpinToStreet();
    spin([this] { manVanishes(true); });
}

void GameScene8::exampleCallBack1(Ref*) {
    TQUtils::playEffect("sounds/sound_btn_click.mp3");
    hideChoice();
    // The first run away reads line 7 from index 7; every later one comes from index 8 and steps back to it.
    if (example1->getTag() == kChosenOnce)
        --textIndex;
    else
        example1->setTag(kChosenOnce);
    playerSays();
}

void GameScene8::exampleCallBack2(Ref*) {
    TQUtils::playEffect("sounds/sound_btn_click.mp3");
    hideChoice();
    textIndex = 8;
    playerSays();
}

void GameScene8::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene8::returningManSays() {
    startText(texts, textIndex, returnMan, kManName, false, returnMan->getScaleY());
}

// He glances up as it strikes: a flash, a shudder of the struck thing, and a recoil of his own that ends the walk
// (and whatever is left of its waddle) before the next line.
void GameScene8::bumpReaction(Node* struck, bool flashAtWastebasket) {
    TQStage::eyeGlance(eye);
    TQUtils::playEffect("sounds/sound_strike.mp3");
    if (flashAtWastebasket) {
        // The flash at the tree faded this sprite to 0 and hid it, so the second strike has to
        // restore its opacity as well as show it.
        effect->setOpacity(255);
        effect->setPosition(290, 695);
    }
    effect->setVisible(true);
    effect->runAction(Sequence::create(FadeOut::create(0.5f), Hide::create()));
    struck->runAction(Sequence::create(RotateTo::create(0.2f, 10), RotateTo::create(0.2f, 0)));

    // This has to come before the recoil is started, or it would cancel the recoil and the line
    // that follows it. The rotation is then zeroed because a waddle cut short can leave him
    // leaning.
    player->stopAllActions();
    player->setRotation(0);
    player->runAction(Sequence::create(RotateTo::create(0.2f, -10), RotateTo::create(0.2f, 0),
                                       CallFunc::create([this] { playerSays(); })));
}

// The tree's spin plays where the effect was built; every later one plays over the bench.
void GameScene8::moveSpinToStreet() {
    const Size size = effect2->getContentSize();
    effect2->setPosition(321 + size.width / 2, 629 + size.height / 2);
    effect2->setScale(0);
    effect2->setOpacity(255);
}

void GameScene8::spin(const std::function<void()>& payload) {
    effect2->runAction(Sequence::create(
        ScaleTo::create(0.2f, 1), CallFunc::create([] { TQUtils::playEffect("sounds/sound_ghost_fadein.wav"); }),
        Repeat::create(RotateBy::create(0.2f, 180), 4), CallFunc::create(payload), FadeOut::create(1.5f)));
}

void GameScene8::treeVanishes() {
    TQUtils::playEffect("sounds/sound_item_drop.wav");
    treeItem->runAction(Sequence::create(FadeOut::create(0.5f), CallFunc::create([this] {
                                             TQStage::gameModeOff(this);
                                             playerSays();
                                         })));
}

// Whatever was aimed at, the man goes, and the player's eye darts about as the coffee he held tips over.
void GameScene8::manVanishes(bool manRoute) {
    TQUtils::playEffect("sounds/sound_item_drop.wav");
    manItem->runAction(Sequence::create(FadeOut::create(0.5f), CallFunc::create([this, manRoute] {
                                            TQStage::gameModeOff(this);
                                            if (manRoute)
                                                ++textIndex; // line 5 is the wastebasket's surprise
                                            playerSays();
                                            TQStage::eyeJitter(eye, 4);
                                            coffeeTipsOver();
                                        })));
}

void GameScene8::coffeeTipsOver() {
    coffee->runAction(Sequence::create(
        Spawn::create(EaseIn::create(MoveBy::create(0.4f, Vec2(0, -50)), 2), RotateBy::create(0.38f, -90)),
        CallFunc::create([] { TQUtils::playEffect("sounds/sound_tree_attack2.mp3"); })));
}

void GameScene8::manComesBack() {
    TQUtils::playEffect("sounds/sound_item_drop.wav");
    // He looks about with four flips, 0.4 seconds apart, and speaks 2.1 seconds after the fade
    // begins. The number of flips is even, so he ends up facing the way he started.
    returnMan->runAction(Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.4f), FlipX::create(true),
                                          DelayTime::create(0.4f), FlipX::create(false), DelayTime::create(0.4f),
                                          FlipX::create(true), DelayTime::create(0.4f), FlipX::create(false),
                                          CallFunc::create([this] { returningManSays(); })));
}

void GameScene8::showChoice() {
    exampleTitle->setVisible(true);
    exampleMenu->setVisible(true);
}

void GameScene8::hideChoice() {
    exampleTitle->setVisible(false);
    exampleMenu->setVisible(false);
}
