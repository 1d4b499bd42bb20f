#include "chapters/GameScene12.h"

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

const int kChapter = 12;

// Every line is the player's, on the left plate under his nickname.
const char* const kLines[] = {
    /* 0 */ "자, 이제 친구를 만나러 가 볼까?",
    /* 1 */ "아, 내 고물차! 이젠 나도 지긋지긋하다. 신의 힘으로 번쩍번쩍한 고급 스포츠카로 바꿔 버려야지!",
    /* 2 */ "우와~ 이 눈부신 자태 좀 봐! 크크크",
    /* 3 */ "그럼 어디 한번 시원하게 달려 볼까?",
    /* 4 */ "야호~~~~~! 간다~~~~~!",
};

const char* const kOldCar = "images/game12/game12_car1.png";
const char* const kNewCar = "images/game12/game12_car2.png";
const char* const kNewCarWithPlayer = "images/game12/game12_car3.png";

} // namespace

Scene* GameScene12::createScene() {
    return TQStage::createChapterScene<GameScene12>(kChapter);
}

GameScene12* GameScene12::create() {
    return TQStage::createChapter<GameScene12>();
}

GameScene12::GameScene12()
    : carMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), car1(nullptr), car2(nullptr), effect(nullptr) {
    TQEnvironment* environment = TQEnvironment::getInstance();
    environment->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
    // The ad shown as he drives off is asked for now, so that it is ready by then.
    environment->JniAdmobInterstitialLoad();
}

GameScene12::~GameScene12() = default;

bool GameScene12::init() {
    if (!TQGameLayer::init())
        return false;

    TQStage::addBackground(this, kChapter);

    car1 = MenuItemImage::create(kOldCar, kOldCar, [this](Ref* sender) { car1BtnCallBack(sender); });
    car1->setAnchorPoint(Vec2(0, 0));
    car1->setPosition(29, 699);
    car1->setEnabled(false);
    carMenu = Menu::create(car1);
    carMenu->setPosition(0, 0);
    addChild(carMenu, 0);

    // The sports car waits unseen where the old one stands, a little lower and to the left.
    car2 = Sprite::create(kNewCar);
    car2->setAnchorPoint(Vec2(0, 0));
    car2->setPosition(4, 710);
    car2->setOpacity(0);
    addChild(car2, 0);

    player = Sprite::create("images/game11/game11_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(winSize.width + player->getContentSize().width / 2, 416);
    addChild(player, 0);

    eye = Sprite::create("images/game11/game11_player_eye.png");
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(69, 265);
    player->addChild(eye, 0, 0);

    // The spin's centre is measured with its width on both axes: it stands where a square picture would.
    effect = Sprite::create("images/game8/game8_effect2.png");
    const float effectWidth = effect->getContentSize().width;
    effect->setAnchorPoint(Vec2(0.5f, 0.5f));
    effect->setPosition(115 + effectWidth / 2, 689 + effectWidth / 2);
    effect->setVisible(false);
    addChild(effect, 1);
    return true;
}

void GameScene12::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene12::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic("sounds/sound_bgm_game12.mp3", true);
}

// Whatever track plays when he leaves carries on; chapter 13 stops it itself.
void GameScene12::onExit() {
    TQGameLayer::onExit();
}

void GameScene12::buttonEnable() {
    TQGameLayer::buttonEnable();
    carMenu->setEnabled(true);
}

void GameScene12::buttonDisable() {
    TQGameLayer::buttonDisable();
    carMenu->setEnabled(false);
}

void GameScene12::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(-230, 0)),
                                       DelayTime::create(0.6f), CallFunc::create([this] { playerSays(); })));
    TQStage::walkWobble(player, 3, 0.3f);
}

bool GameScene12::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
    case 3:
        playerSays();
        break;
    case 2:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        car1->setEnabled(true);
        break;
    case 4:
        TQStage::hideTextBox(this);
        boardCar();
        break;
    case 5:
        TQStage::hideTextBox(this);
        driveOff();
        break;
    default:
        break;
    }
    return true;
}

void GameScene12::car1BtnCallBack(Ref*) {
    car1->setEnabled(false);
    effect->setVisible(true);
    TQUtils::playEffect("sounds/sound_ghost_fadein.wav");
    effect->runAction(Sequence::create(Repeat::create(RotateBy::create(0.2f, 180), 4), CallFunc::create([this] {
                                           TQUtils::playEffect("sounds/sound_item_found.mp3");
                                           car2->runAction(FadeIn::create(1.0f));
                                           car1->runAction(FadeOut::create(1.0f));
                                       }),
                                       FadeOut::create(1.5f), CallFunc::create([this] { transformationDone(); })));
}

void GameScene12::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

// He can hardly believe his eyes: they dart about while he hops for joy, and then he speaks.
void GameScene12::transformationDone() {
    TQStage::gameModeOff(this);
    car1->setEnabled(false);
    TQStage::eyeJitter(eye, 4);
    player->runAction(
        Sequence::create(JumpBy::create(0.8f, Vec2(0, 0), 30, 2), CallFunc::create([this] { playerSays(); })));
}

// He walks up to the car, shrinking into the distance, and is gone into the driver's seat; the engine's roar
// takes the place of the chapter's music, and he cheers once it has settled.
void GameScene12::boardCar() {
    player->runAction(Sequence::create(
        Spawn::create(MoveTo::create(2.5f, Vec2(449, 718)), ScaleTo::create(2.5f, 0.455f)), DelayTime::create(0.35f),
        CallFunc::create([this] { carInhabited(); }), Hide::create(), DelayTime::create(0.8f),
        CallFunc::create([] { TQUtils::playBackgroundMusic("sounds/sound_car_engine.mp3"); }), DelayTime::create(2.5f),
        CallFunc::create([this] { playerSays(); })));
    TQStage::walkWobble(player, 3, 0.2f);
}

void GameScene12::carInhabited() {
    TQUtils::playEffect("sounds/sound_tree_attack.mp3");
    car2->setTexture(kNewCarWithPlayer);
}

// Off he drives to the left; the ad preloaded on arrival is shown just before the fade into chapter 13.
void GameScene12::driveOff() {
    car2->runAction(Sequence::create(MoveBy::create(0.6f, Vec2(-car2->getContentSize().width, 0)), CallFunc::create([] {
                                         TQEnvironment::getInstance()->JniShowFullBanner();
                                         TQStage::chapterFade(chapterScene(13));
                                     })));
}
