#include "chapters/GameScene5.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 5;

// Who speaks each line: the player on the left under his nickname, the others on the right under their names.
// Line 2 is the foreigner's; 10, 12, 13, 15 and 16 are the grandpa's; the rest are the player's thoughts.
const char* const kLines[] = {
    /* 0 */ "우와... 여기가 바로 파리구나! 내가 진짜 파리에 오다니 믿기지가 않아!",
    /* 1 */ "저기 에펠탑 좀 봐, 정말 멋있다! 사진 찍어서 인터넷에 자랑해야지~",
    /* 2 */ "Hello~! Nice to meet you!",
    /* 3 */ "하, 하이~! 나한테 먼저 인사를 하다니... 내가 좀 멋있어 보이나?",
    /* 4 */ "프랑스 사람들은 정말 친절하구나. 저 사람한테 같이 사진 찍자고 해 볼까?",
    /* 5 */ "어...? 잠깐, 내 지갑! 주머니에 있던 지갑이 없어졌어!",
    /* 6 */ "이렇게 먼 타지에서 눈 깜짝할 사이에 소매치기를 당하다니... 이제 어떡하지?",
    /* 7 */ "어? 저 할아버지는 어제 비행기에서 만난 그 할아버지잖아? 그런데 왜 저러고 계시지?",
    /* 8 */ "혹시 할아버지도 나처럼 소매치기를 당하신 걸까?",
    /* 9 */ "할아버지! 여기서 뭐 하고 계세요?",
    /* 10 */ "한 푼만 줍쇼~ 한 푼만... Please, one coin~",
    /* 11 */ "할아버지, 도대체 왜 이러고 계신 거예요?",
    /* 12 */ "한 푼만 줍쇼~ 한 푼만 줍쇼~ Money, please~",
    /* 13 */ "에잉! 이걸로는 여기서 밥 한 끼도 못 사 먹는다, 이 녀석아!",
    /* 14 */ "아니... 도와드렸는데 왜 제가 혼나야 하는 거죠?",
    /* 15 */ "오호! 가진 돈을 전부 내어 주다니, 마음씨 한번 넉넉한 젊은이로구먼!",
    /* 16 */ "고맙네, 젊은이. 이 돈으로 나랑 같이 맛있는 저녁이나 먹으러 가세나!",
    /* 17 */ "엥? 내 돈으로 저녁을...? 뭐, 나도 배가 고프긴 하니까 따라가 볼까?",
};

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kQuestion = "[선택]\n소매치기를 당해서 나에겐 전 재산이 5만원이 있다.";
const char* const kAnswerStingy = "1.할아버지에게 1만원을 건내준다.";
const char* const kAnswerGenerous = "2.할아버지에게 5만원을 건내준다.";

const char* const kForeignerName = "외국인";
const char* const kGrandpaName = "할아버지";

const char* const kParisMusic = "sounds/sound_bgm_game5.mp3";
// Starts at the theft and plays on to the end of the chapter, however often the question comes
// back.
const char* const kRobbedMusic = "sounds/sound_bgm_game5_2.mp3";
const char* const kHandOverSound = "sounds/sound_tree_attack2.mp3";
const char* const kClickSound = "sounds/sound_btn_click.mp3";

const char* const kGrandpaBegging = "images/game5/game5_god1.png";
const char* const kGrandpaPleased = "images/game5/game5_god2.png";
const char* const kGrandpaSour = "images/game5/game5_god3.png";
const char* const kTenThousand = "images/game5/game5_money1.png";
const char* const kFiftyThousand = "images/game5/game5_money2.png";

// The panel and the black veil lie over the street and the dialogue box.
const int kOverlayZ = 20;

// How far the player steps towards the grandpa to hand over the money, and back when the question comes again.
const float kHandOverStep = 128.0f;

Sprite* makeSprite(const char* path, const Vec2& anchor, const Vec2& position) {
    Sprite* sprite = Sprite::create(path);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

// The question and the answers all stand 38 from the left, inside the dialogue box's frame.
Label* makeChoiceLabel(const std::string& text) {
    // The 38 given to the frame fit is the same x that init gives the question and both answers;
    // change them together.
    Label* label = Label::createWithTTF(text, kFont, 32, Size::ZERO, TextHAlignment::Left, TextVAlignment::Top);
    TQStage::fitIntoDialogueFrame(label, 38);
    return label;
}

} // namespace

Scene* GameScene5::createScene() {
    return TQStage::createChapterScene<GameScene5>(kChapter);
}

GameScene5* GameScene5::create() {
    return TQStage::createChapter<GameScene5>();
}

GameScene5::GameScene5()
    : exampleMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), wallet(nullptr), money(nullptr),
      foreigner(nullptr), stolenWallet(nullptr), grandpa(nullptr), grandpaProp(nullptr), grandpaPropStingy(nullptr),
      grandpaPropGenerous(nullptr), blackLayer(nullptr), exampleTitle(nullptr), example1(nullptr), example2(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene5::~GameScene5() = default;

bool GameScene5::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    // The grandpa waits beyond the left edge with his bowl, 50 short of the screen.
    grandpa = Sprite::create(kGrandpaBegging);
    // His anchor is the bottom centre, so x = -g / 2 - 50 puts his right edge at -50, and the walk
    // of 285 brings that edge to 235.
    const float g = grandpa->getContentSize().width;
    grandpa->setAnchorPoint(Vec2(0.5f, 0));
    grandpa->setPosition(-g / 2 - 50, 394);
    grandpa->setVisible(false);
    addChild(grandpa, 0);

    // Walks the same 285 as the grandpa, from 29 - g / 2 to 314 - g / 2; with a picture 214 wide
    // that is 207. The two props that replace it after the payment stand at 207 from the start,
    // because they never walk.
    grandpaProp = makeSprite("images/game5/game5_god4.png", Vec2(0, 0), Vec2(29 - g / 2, 405));
    grandpaProp->setVisible(false);
    addChild(grandpaProp, 0);
    grandpaPropStingy = makeSprite("images/game5/game5_god5.png", Vec2(0, 0), Vec2(207, 405));
    grandpaPropStingy->setVisible(false);
    addChild(grandpaPropStingy, 0);
    grandpaPropGenerous = makeSprite("images/game5/game5_god6.png", Vec2(0, 0), Vec2(207, 405));
    grandpaPropGenerous->setVisible(false);
    addChild(grandpaPropGenerous, 0);

    player = Sprite::create("images/game5/game5_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    // Just out of sight: his left edge is at winSize.width, and the move of -230 in gameStart
    // brings it 230 into view.
    player->setPosition(winSize.width + player->getContentSize().width / 2, 393);
    addChild(player, 0);

    eye = makeSprite("images/game5/game5_player_eye.png", Vec2(0, 0), Vec2(73, 258));
    eye->setTag(0);
    player->addChild(eye);
    // The wallet and the banknote are the player's children, so they follow his steps and his
    // tilt. The negative x puts their left edges outside his picture, on the side the others come
    // from.
    wallet = makeSprite("images/game5/game5_wallet.png", Vec2(0, 0), Vec2(-71, 72));
    player->addChild(wallet);
    money = makeSprite(kTenThousand, Vec2(0, 0), Vec2(-94, 95));
    money->setVisible(false);
    player->addChild(money);

    foreigner = Sprite::create("images/game5/game5_man.png");
    foreigner->setAnchorPoint(Vec2(0.5f, 0));
    // His right edge touches the screen's left edge. The walk of his width + 10 in
    // foreignerWalksIn then leaves his left edge at 10.
    foreigner->setPosition(-foreigner->getContentSize().width / 2, 352);
    addChild(foreigner, 0);
    stolenWallet = makeSprite("images/game5/game5_wallet.png", Vec2(0, 0), Vec2(123, 110));
    stolenWallet->setVisible(false);
    foreigner->addChild(stolenWallet);

    exampleTitle = makeChoiceLabel(kQuestion);
    exampleTitle->setTextColor(Color4B(0, 0, 0, 255));
    exampleTitle->setAnchorPoint(Vec2(0, 1));
    exampleTitle->setPosition(38, 376);
    exampleTitle->setVisible(false);
    addChild(exampleTitle, kOverlayZ);

    example1 =
        TQMenuItemLabel::create(makeChoiceLabel(kAnswerStingy), [this](Ref* sender) { exampleCallBack1(sender); });
    example2 =
        TQMenuItemLabel::create(makeChoiceLabel(kAnswerGenerous), [this](Ref* sender) { exampleCallBack2(sender); });
    const std::pair<TQMenuItemLabel*, float> answers[] = {{example1, 287.0f}, {example2, 220.0f}};
    for (const auto& [item, top] : answers) {
        item->setAnchorPoint(Vec2(0, 1));
        item->setPosition(38, top);
        item->setNormalColor(Color3B(0, 0, 0));
        item->setSelectColor(Color3B(78, 78, 78));
    }
    exampleMenu = Menu::create(example1, example2);
    exampleMenu->setPosition(0, 0);
    exampleMenu->setVisible(false);
    addChild(exampleMenu, kOverlayZ);

    // Added after the panel at the same z, so the question comes back into view as the black lifts.
    blackLayer = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height);
    blackLayer->setOpacity(0);
    addChild(blackLayer, kOverlayZ);
    return true;
}

void GameScene5::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene5::onExit() {
    TQGameLayer::onExit();
}

void GameScene5::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kParisMusic, true);
}

void GameScene5::gameStart() {
    player->runAction(Sequence::create(
        DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(-230, 0)), DelayTime::create(0.6f), CallFunc::create([this] {
            startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
        })));
    TQStage::walkWobble(player, 3, 0.3f);
}

// Needs exampleMenu, which is null until init has made it. Being enabled is not enough for the
// answers to take a tap: the menu must also be visible, which showChoice and hideChoice control.
void GameScene5::buttonEnable() {
    TQGameLayer::buttonEnable();
    exampleMenu->setEnabled(true);
}

void GameScene5::buttonDisable() {
    TQGameLayer::buttonDisable();
    exampleMenu->setEnabled(false);
}

bool GameScene5::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
    case 4:
    case 6:
    case 9:
    case 14:
    case 17:
        playerSays();
        break;
    case 3:
    case 7:
    case 11:
        eyeGlanceLeft();
        playerSays();
        break;
    case 10:
    case 12:
    case 16:
        grandpaSays();
        break;
    case 2:
        TQStage::hideTextBox(this);
        foreignerWalksIn();
        break;
    case 5:
        TQStage::hideTextBox(this);
        theft();
        break;
    case 8:
        TQStage::hideTextBox(this);
        grandpaWalksIn();
        break;
    case 13:
        TQStage::hideTextBox(this);
        showChoice();
        break;
    case 15:
        textIndex = 13;
        TQStage::hideTextBox(this);
        repeatFade();
        break;
    case 18:
        // The last line stays in the box while the street fades into the dinner.
        TQUtils::stopBackgroundMusic();
        TQStage::chapterFade(chapterScene(6));
        break;
    default:
        break;
    }
    return true;
}

void GameScene5::exampleCallBack1(Ref*) {
    answer(false);
}

void GameScene5::exampleCallBack2(Ref*) {
    answer(true);
}

void GameScene5::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene5::grandpaSays() {
    startText(texts, textIndex, grandpa, kGrandpaName, false, 1.0f);
}

// The shared glance looks right; the foreigner and the grandpa both come from the left.
void GameScene5::eyeGlanceLeft() {
    // Takes 0.2 + 2.0 + 0.2 = 2.4 s and ends where it began, since the two moves are relative and
    // cancel out.
    eye->runAction(
        Sequence::create(MoveBy::create(0.2f, Vec2(-5, 0)), DelayTime::create(2.0f), MoveBy::create(0.2f, Vec2(5, 0))));
}

void GameScene5::foreignerWalksIn() {
    foreigner->runAction(Sequence::create(
        MoveBy::create(2.0f, Vec2(foreigner->getContentSize().width + 10, 0)), DelayTime::create(0.6f),
        CallFunc::create([this] { startText(texts, textIndex, foreigner, kForeignerName, false, 1.0f); })));
    TQStage::walkWobble(foreigner, 3, 0.3f);
}

// He strolls up, lifts the wallet, hurries off to the right; the player notices only once he is gone.
void GameScene5::theft() {
    // His centre is at w / 2 + 10 by now. The first move takes it to w + 250, and the second adds
    // winSize.width + w / 2, which leaves his left edge w + 250 beyond the right side of the
    // screen.
    const float w = foreigner->getContentSize().width;
    // Both wallets change in one step, so the wallet is never seen twice or missing.
    CallFunc* swap = CallFunc::create([this] {
        wallet->setVisible(false);
        stolenWallet->setVisible(true);
        TQUtils::playEffect(kHandOverSound);
        TQUtils::stopBackgroundMusic();
        TQUtils::playBackgroundMusic(kRobbedMusic, true);
    });
    CallFunc* discovery = CallFunc::create([this] {
        // The swaying started below is endless and has to be ended here. This also drops the
        // sequence the step belongs to, so the discovery must stay last in it.
        foreigner->stopAllActions();
        playerSays();
        TQStage::eyeJitter(eye, 4);
    });
    foreigner->runAction(Sequence::create(MoveBy::create(3.0f, Vec2(w / 2 + 240, 0)), DelayTime::create(0.5f), swap,
                                          MoveBy::create(1.5f, Vec2(winSize.width + w / 2, 0)), DelayTime::create(0.3f),
                                          discovery));
    foreigner->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(0.4f, -3.0f), RotateTo::create(0.4f, 3.0f))));
}

void GameScene5::grandpaWalksIn() {
    grandpa->setVisible(true);
    grandpaProp->setVisible(true);
    grandpa->runAction(Sequence::create(MoveBy::create(2.0f, Vec2(285, 0)), DelayTime::create(0.5f),
                                        CallFunc::create([this] { playerSays(); })));
    TQStage::walkWobble(grandpa, 2, 0.4f);
    // The prop is the layer's child, not the grandpa's, so it needs a move of its own; distance
    // and time must equal his or the two drift apart.
    grandpaProp->runAction(MoveBy::create(2.0f, Vec2(285, 0)));
    // At 2.4 s the glance is over just before the player speaks at 2.5 s.
    eyeGlanceLeft();
}

// The menu itself stays on the whole chapter: the answers take taps exactly while the panel is shown.
void GameScene5::showChoice() {
    exampleTitle->setVisible(true);
    exampleMenu->setVisible(true);
}

void GameScene5::hideChoice() {
    exampleTitle->setVisible(false);
    exampleMenu->setVisible(false);
}

// Both answers play the same little scene with their own banknote, prop and face; only the generous one moves
// the script on past the scolding.
void GameScene5::answer(bool generous) {
    TQUtils::playEffect(kClickSound);
    // Comes before anything moves: with the panel still up, a second tap would start another
    // hand-over, taking the player 128 further and, for the generous answer, adding 2 to the index
    // again.
    hideChoice();

    // Chosen before the note is shown, since the one from an earlier answer may still be set.
    money->setTexture(TextureCache::getInstance().addImage(generous ? kFiftyThousand : kTenThousand));
    money->setVisible(true);

    // These steps run seconds after answer() has returned, so they hold their own copy of
    // generous.
    CallFunc* handOver = CallFunc::create([this, generous] {
        TQUtils::playEffect(kHandOverSound);
        money->setVisible(false);
        grandpaProp->setVisible(false);
        (generous ? grandpaPropGenerous : grandpaPropStingy)->setVisible(true);
    });
    CallFunc* face = CallFunc::create([this, generous] {
        grandpa->setTexture(TextureCache::getInstance().addImage(generous ? kGrandpaPleased : kGrandpaSour));
    });
    CallFunc* hop = CallFunc::create([this, generous] {
        grandpa->runAction(Sequence::create(JumpBy::create(0.8f, Vec2(0, 0), 20, 2), DelayTime::create(0.2f),
                                            CallFunc::create([this, generous] {
                                                if (generous)
                                                    textIndex += 2;
                                                grandpaSays();
                                            })));
    });
    // Counted from the tap, the note changes hands at 2.5 s, the face changes at 3.5 s and the hop
    // begins at 3.8 s; the grandpa speaks 1.0 s after that. A callback starts the hop because it
    // moves the grandpa, while this sequence runs on the player.
    player->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.5f, Vec2(-kHandOverStep, 0)),
                                       RotateTo::create(0.5f, -6.0f), handOver, RotateTo::create(0.5f, 0.0f),
                                       DelayTime::create(0.5f), face, DelayTime::create(0.3f), hop));
}

// The black falls, the street is put back as it was before the answer, and the question waits under the black
// as it lifts.
void GameScene5::repeatFade() {
    // The reset waits for the full second of fade-in, because it moves the player and swaps
    // pictures in one go.
    blackLayer->runAction(Sequence::create(FadeIn::create(1.0f), CallFunc::create([this] { resetForQuestion(); }),
                                           DelayTime::create(0.3f), FadeOut::create(1.0f)));
}

// Undoes the stingy answer only: the generous branch never comes back here, so its prop needs no
// reset. The banknote was already hidden at the hand-over, and the wallet stays stolen.
void GameScene5::resetForQuestion() {
    grandpa->setTexture(TextureCache::getInstance().addImage(kGrandpaBegging));
    grandpa->setVisible(true);
    grandpaProp->setVisible(true);
    grandpaPropStingy->setVisible(false);
    // Cancels the step of -128 from the hand-over, so the player stands in the same place each
    // time the question is asked and does not creep left with every stingy answer.
    player->runAction(MoveBy::create(0.0f, Vec2(kHandOverStep, 0)));
    showChoice();
}
