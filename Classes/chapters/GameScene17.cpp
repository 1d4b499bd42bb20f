#include "chapters/GameScene17.h"

#include <iterator>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 17;
// A screen code, not a chapter number: startEnding reports it in place of kChapter once the last
// line has been read.
const int kEndingScreen = 20;

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kAnchorName = "KBC 앵커";
const char* const kForeignerName = "외국인 브로";

const char* const kTalkSound = "sounds/sound_show_talk.wav";
const char* const kJumpSound = "sounds/sound_jump.wav";
const char* const kThudSound = "sounds/sound_tree_attack2.mp3";
const char* const kNewsMusic = "sounds/sound_bgm_game17.mp3";

// Tags by which the ending finds its two labels again among the children of endingLayer, since no
// member points to them.
const int kMessageTag = 0;
const int kCountdownTag = 1;

using Speaker = GameScene17::Speaker;

// What the tap after a line starts.
enum class Then {
    /// The next line, in its speaker's voice.
    NextLine,
    /// Game mode: the TV's switch takes a tap.
    SwitchWaits,
    /// Nothing: the anchor's greeting comes on the TV's own clock.
    GreetingWaits,
    /// The news music and the first report's caption.
    FirstReport,
    /// The pedestrian's footage.
    FirstFootage,
    /// The footage goes, his eye darts and he speaks.
    Fright,
    /// The second report's caption in place of the first.
    SecondReport,
    /// The star's footage.
    SecondFootage,
    /// The third wish decides.
    TheFork,
    /// The vanishing footage.
    ThirdFootage,
    AnchorVanishes,
    PlayerVanishes,
    TheEnding,
    ToChapter18,
};

struct Line {
    Speaker speaker;
    const char* text;
    Then then;
};

// The chapter's script. Line 1 is kept short: the anchor's greeting comes on its own clock and should find it
// read.
const Line kScript[] = {
    /* 0 */ {Speaker::Player, "요즘 통 세상 돌아가는 걸 모르겠네. 오랜만에 뉴스나 좀 볼까?", Then::SwitchWaits},
    /* 1 */ {Speaker::Player, "켜자마자 시작이네! 역시 KBC 앵커 누나는 예뻐~", Then::GreetingWaits},
    /* 2 */ {Speaker::Anchor, "시청자 여러분, 안녕하십니까. KBC 뉴스입니다. 먼저 속보입니다.", Then::NextLine},
    /* 3 */ {Speaker::Player, "속보? 무슨 일이지?", Then::FirstReport},
    /* 4 */
    {Speaker::Anchor, "며칠 전, 택배를 받으러 나온 시민이 갑자기 속도를 높인 차에 치여 숨지는 사고가 있었습니다.",
     Then::NextLine},
    /* 5 */ {Speaker::Anchor, "화면으로 보시겠습니다.", Then::FirstFootage},
    /* 6 */
    {Speaker::Anchor, "택배 차가 오는 것을 보던 청년은 반대편에서 달려오던 차를 미처 보지 못하고 치이고 말았습니다.",
     Then::Fright},
    /* 7 */ {Speaker::Player, "헉... 내가 들어준 소원 때문에 사람이 죽은 거야...?", Then::SecondReport},
    /* 8 */ {Speaker::Anchor, "이어서 두 번째 속보입니다.", Then::NextLine},
    /* 9 */
    {Speaker::Anchor, "우울증을 앓아 오던 떠오르는 스타 OOO 씨가 지금 극단적인 선택을 시도하고 있습니다.",
     Then::NextLine},
    /* 10 */ {Speaker::Anchor, "화면으로 보시겠습니다.", Then::SecondFootage},
    /* 11 */
    {Speaker::Anchor, "OOO 씨는 현재 건물 옥상에 올라가 있으며, 현장에는 수많은 팬들과 구급차가 모여 있습니다.",
     Then::NextLine},
    /* 12 */ {Speaker::Anchor, "하루빨리 무사히 구조되기를 바랍니다.", Then::Fright},
    /* 13 */ {Speaker::Player, "내가 무슨 짓을 한 거지... 소원을 들어줬더니 오히려 더 나빠졌잖아...", Then::TheFork},
    /* 14 */ {Speaker::Anchor, "긴급 속보입니다!", Then::NextLine},
    /* 15 */
    {Speaker::Anchor, "지금 전국 곳곳에서 시민들이 갑자기 사라지고 있습니다. 함께 보시겠습니다.", Then::ThirdFootage},
    /* 16 */ {Speaker::Anchor, "도대체 무슨 일이 벌어지고 있는 걸까요? 혹시 몰래카메라... 꺄악!", Then::AnchorVanishes},
    /* 17 */ {Speaker::Player, "에이, 장난이겠지. 만우절도 아닌데 무슨... 어, 어?!", Then::PlayerVanishes},
    /* 18 */ {Speaker::Foreigner, "Hey %s! 네가 한국에 꼭 놀러 오라고 해서 왔어!", Then::NextLine},
    /* 19 */ {Speaker::Foreigner, "브로~ 어디 있어? 방금까지 누가 있었던 것 같은데... 이상하네.", Then::TheEnding},
    /* 20 */ {Speaker::Player, "내가 선택을 잘못했어... 흑흑...", Then::ToChapter18},
};
const int kLineCount = static_cast<int>(std::size(kScript));

// The sprite has no parent yet. The caller has to add it, and the order of adding decides what
// covers what among siblings of equal z.
Sprite* hiddenSprite(const char* path, const Vec2& anchor, const Vec2& position) {
    Sprite* sprite = Sprite::create(path);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setVisible(false);
    return sprite;
}

// How a figure of the footage is put in its report.
enum class Figure {
    /// On its feet.
    Standing,
    /// On its feet at half its size, far off.
    FarOff,
    /// On its feet just beyond the left edge, its corner's x aside.
    OffLeft,
    /// A speech bubble opening to the right of its corner, folded to nothing until its figure speaks.
    BubbleRight,
    /// A speech bubble hung from its right-hand side, folded to nothing until its figure speaks.
    BubbleLeft,
    /// Hidden until its moment.
    Hidden,
};

Sprite* placeFigure(Node* report, const char* path, Figure figure, const Vec2& corner) {
    Sprite* sprite = Sprite::create(path);
    const Size size = sprite->getContentSize();
    switch (figure) {
    case Figure::Standing:
    case Figure::FarOff:
    case Figure::OffLeft:
        sprite->setAnchorPoint(Vec2(0.5f, 0));
        sprite->setPosition(size.width / 2 + corner.x, corner.y);
        break;
    case Figure::BubbleRight:
    case Figure::Hidden:
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(corner);
        break;
    case Figure::BubbleLeft:
        sprite->setAnchorPoint(Vec2(1, 0));
        sprite->setPosition(size.width + corner.x, corner.y);
        break;
    }
    if (figure == Figure::FarOff)
        sprite->setScale(0.5f);
    if (figure == Figure::OffLeft)
        sprite->setPositionX(-size.width / 2);
    if (figure == Figure::BubbleRight || figure == Figure::BubbleLeft)
        sprite->setScale(0);
    if (figure == Figure::Hidden)
        sprite->setVisible(false);
    report->addChild(sprite);
    return sprite;
}

// The label starts transparent, so it needs a FadeIn before its text can be seen.
Label* endingLabel(const std::string& text, float size, const Vec2& position) {
    Label* label = Label::createWithTTF(text, kFont, size, Size::ZERO, TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setOpacity(0);
    label->setPosition(position);
    return label;
}

// Each call builds a new action, because a running action belongs to one target and cannot be
// shared between two bubbles.
ActionInterval* popUp() {
    return EaseIn::create(ScaleTo::create(0.2f, 1.0f), 2.0f);
}

// Ends at scale 0, the state folded leaves a bubble in, so the same bubble could be popped up
// again.
ActionInterval* foldAway() {
    return EaseIn::create(ScaleTo::create(0.2f, 0.0f), 2.0f);
}

// Wrapped as an action so that the sound falls at its place in a sequence; a plain call would play
// it while the sequence is still being built.
CallFunc* talkSound() {
    return CallFunc::create([] { TQUtils::playEffect(kTalkSound); });
}

// A hop on the spot, as the news figures do when they start to speak.
void hop(Node* node, float seconds, int jumps) {
    // Returns at once while the hop goes on. A sequence that must not overtake it has to add its
    // own delay of at least the same length.
    node->runAction(JumpBy::create(seconds, Vec2(0, 0), 10, jumps));
}

} // namespace

Scene* GameScene17::createScene() {
    return TQStage::createChapterScene<GameScene17>(kChapter);
}

GameScene17* GameScene17::create() {
    return TQStage::createChapter<GameScene17>();
}

GameScene17::GameScene17()
    : itemMenu(nullptr), textIndex(0), player(nullptr), playerEye(nullptr), tvBg(nullptr), tvStartBg(nullptr),
      news1Title(nullptr), newsGirl(nullptr), newsLayer(nullptr), news1Bg(nullptr), newsFrame(nullptr),
      news1Man(nullptr), news1Truck(nullptr), news1Car(nullptr), news1Effect(nullptr), news1Talk(nullptr),
      news2Title(nullptr), news2Bg(nullptr), news2Star(nullptr), news2StarTalk(nullptr), news2CrowdTalk(nullptr),
      news3Title(nullptr), news3Bg(nullptr), news3Anchor(nullptr), news3AnchorTalk(nullptr), news3Girl(nullptr),
      news3GirlTalk1(nullptr), news3GirlTalk2(nullptr), news3Man1(nullptr), news3Man2(nullptr), news3Mic(nullptr),
      tvBtn(nullptr), endingLayer(nullptr), endingMenu(nullptr), mainBtn(nullptr), foreigner(nullptr) {
    for (const Line& line : kScript)
        texts.pushBack(StringObject::create(TQStage::withNickName(line.text)));
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
}

GameScene17::~GameScene17() = default;

bool GameScene17::init() {
    if (!TQGameLayer::init())
        return false;
    const float winW = winSize.width;
    const float winH = winSize.height;

    TQStage::addBackground(this, kChapter);

    // He waits just off the left edge; his eye is part of him when he fades.
    player = Sprite::create("images/game17/game17_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(-player->getContentSize().width / 2, 344);
    player->setCascadeOpacityEnabled(true);
    addChild(player);
    playerEye = Sprite::create("images/game17/game17_player_eye.png");
    playerEye->setAnchorPoint(Vec2(0, 0));
    playerEye->setPosition(84, 317);
    player->addChild(playerEye, 0, 0);

    // The TV is dark until it is switched on; the captions wait beyond the right edge.
    const struct {
        Sprite*& sprite;
        const char* path;
        Vec2 at;
    } tvPieces[] = {
        {tvBg, "images/game17/game17_tv_bg1.png", Vec2(275, 714)},
        {newsGirl, "images/game17/game17_girl.png", Vec2(303, 718)},
        {tvStartBg, "images/game17/game17_tv_bg2.png", Vec2(275, 714)},
        {news1Title, "images/game17/game17_news1_1.png", Vec2(winW, 796)},
        {news2Title, "images/game17/game17_news2_1.png", Vec2(winW, 796)},
        {news3Title, "images/game17/game17_news3_1.png", Vec2(winW, 796)},
    };
    for (const auto& piece : tvPieces) {
        piece.sprite = hiddenSprite(piece.path, Vec2(0, 0), piece.at);
        addChild(piece.sprite);
    }

    // The switch is an invisible hit area over the TV.
    tvBtn = MenuItemImage::create("images/game17/game17_tv_btn.png", "images/game17/game17_tv_btn.png",
                                  [this](Ref* sender) { tvBtnCallBack(sender); });
    tvBtn->setAnchorPoint(Vec2(0, 0));
    tvBtn->setPosition(275, 711);
    tvBtn->setOpacity(0);
    tvBtn->setEnabled(false);
    itemMenu = Menu::create(tvBtn);
    itemMenu->setPosition(0, 0);
    addChild(itemMenu, 20);

    // The footage window over the upper part of the screen; the frame is shared by all three reports.
    newsLayer = LayerColor::create(Color4B(0, 0, 0, 190), 720, 864);
    newsLayer->setPosition(0, 416);
    newsLayer->setVisible(false);
    addChild(newsLayer, 2);
    const Vec2 screenCentre(newsLayer->getContentSize().width / 2, newsLayer->getContentSize().height / 2);
    const struct {
        Sprite*& sprite;
        const char* path;
        int z;
    } screens[] = {
        {news1Bg, "images/game17/game17_new1_bg1.png", 0},
        {newsFrame, "images/game17/game17_new1_bg2.png", 2},
        {news2Bg, "images/game17/game17_new2_bg1.png", 0},
        {news3Bg, "images/game17/game17_new3_bg.png", 0},
    };
    for (const auto& screen : screens) {
        screen.sprite = hiddenSprite(screen.path, Vec2(0.5f, 0.5f), screenCentre);
        newsLayer->addChild(screen.sprite, screen.z);
    }

    // The figures of the three reports, in the order they are drawn, each by the bottom-left corner of its box.
    // News 1: the truck beyond the right edge, the young man and the car beyond the left one. News 2: the star on
    // the rooftop and the crowd below. News 3: two passers-by far off, the field reporter with the girl and her
    // microphone.
    const struct {
        Sprite*& sprite;
        Sprite* report;
        const char* path;
        Figure figure;
        Vec2 corner;
    } figures[] = {
        {news1Truck, news1Bg, "images/game17/game17_new1_car1.png", Figure::Standing, Vec2(winW, 207)},
        {news1Man, news1Bg, "images/game17/game17_new1_man1.png", Figure::OffLeft, Vec2(0, 25)},
        {news1Talk, news1Bg, "images/game17/game17_new1_talk.png", Figure::BubbleRight, Vec2(104, 167)},
        {news1Car, news1Bg, "images/game17/game17_new1_car2.png", Figure::OffLeft, Vec2(0, 25)},
        {news1Effect, news1Bg, "images/game17/game17_new1_effect.png", Figure::Hidden, Vec2(304, 40)},
        {news2Star, news2Bg, "images/game17/game17_news2_enter.png", Figure::Standing, Vec2(209, 229)},
        {news2StarTalk, news2Bg, "images/game17/game17_news2_enter_talk.png", Figure::BubbleRight, Vec2(335, 328)},
        {news2CrowdTalk, news2Bg, "images/game17/game17_news2_talk.png", Figure::BubbleLeft, Vec2(471, 20)},
        {news3Man2, news3Bg, "images/game17/game17_news3_man2.png", Figure::FarOff, Vec2(481, 102)},
        {news3Man1, news3Bg, "images/game17/game17_news3_man1.png", Figure::FarOff, Vec2(533, 127)},
        {news3Anchor, news3Bg, "images/game17/game17_news3_anchor.png", Figure::Standing, Vec2(499, 18)},
        {news3AnchorTalk, news3Bg, "images/game17/game17_news3_anchor_talk.png", Figure::BubbleLeft, Vec2(322, 309)},
        {news3Girl, news3Bg, "images/game17/game17_news3_girl.png", Figure::Standing, Vec2(51, 17)},
        {news3GirlTalk1, news3Bg, "images/game17/game17_news3_girl_talk1.png", Figure::BubbleRight, Vec2(146, 273)},
        {news3GirlTalk2, news3Bg, "images/game17/game17_news3_girl_talk2.png", Figure::BubbleRight, Vec2(146, 273)},
        {news3Mic, news3Bg, "images/game17/game17_news3_mic.png", Figure::Standing, Vec2(444, 117)},
    };
    for (const auto& figure : figures)
        figure.sprite = placeFigure(figure.report, figure.path, figure.figure, figure.corner);

    // The ending waits in the dark over everything, the dialogue box included; its labels fade on their own.
    endingLayer = LayerColor::create(Color4B(0, 0, 0, 255));
    endingLayer->setOpacity(0);
    addChild(endingLayer, 30);
    endingLayer->addChild(endingLabel(TQStage::withNickName("그 후로 %s를 본 사람은 아무도 없었다..."), 32,
                                      Vec2(winW / 2, winH / 2 + 65)),
                          0, kMessageTag);
    endingLayer->addChild(endingLabel("5", 30, Vec2(winW / 2, 558)), 0, kCountdownTag);
    mainBtn = MenuItemImage::create("images/game18/game18_main_btn_n.png", "images/game18/game18_main_btn_s.png",
                                    [this](Ref* sender) { mainGoBtnCallBack(sender); });
    mainBtn->setAnchorPoint(Vec2(0.5f, 0.5f));
    mainBtn->setPosition(winW / 2, 350);
    mainBtn->setVisible(false);
    mainBtn->setOpacity(0);
    endingMenu = Menu::create(mainBtn);
    endingMenu->setPosition(0, 0);
    endingLayer->addChild(endingMenu);

    // The friend from abroad waits beyond the right edge.
    foreigner = Sprite::create("images/game17/game17_foreigner.png");
    foreigner->setAnchorPoint(Vec2(0.5f, 0));
    foreigner->setPosition(winW + foreigner->getContentSize().width / 2, 344);
    addChild(foreigner, 1);
    return true;
}

void GameScene17::onEnter() {
    TQGameLayer::onEnter();
}

// No music yet: the room is quiet until the TV comes on.
void GameScene17::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
}

void GameScene17::onExit() {
    TQGameLayer::onExit();
}

// Works on itemMenu alone. The TV button needs its own enabled flag as well, and the main button
// sits in endingMenu, which neither this method nor buttonDisable touches.
void GameScene17::buttonEnable() {
    TQGameLayer::buttonEnable();
    itemMenu->setEnabled(true);
}

void GameScene17::buttonDisable() {
    TQGameLayer::buttonDisable();
    itemMenu->setEnabled(false);
}

void GameScene17::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f),
                                       MoveBy::create(2.0f, Vec2(player->getContentSize().width, 0)),
                                       DelayTime::create(0.6f), CallFunc::create([this] { playerSays(); })));
    TQStage::walkWobble(player, 3, 0.3f);
}

bool GameScene17::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    // textIndex is the line to come; what the tap starts is written on the line just read.
    if (textIndex < 1 || textIndex > kLineCount)
        return true;
    switch (kScript[textIndex - 1].then) {
    case Then::NextLine:
        says(kScript[textIndex].speaker);
        break;
    case Then::SwitchWaits:
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        tvBtn->setEnabled(true);
        break;
    case Then::GreetingWaits:
        TQStage::hideTextBox(this);
        break;
    case Then::FirstReport:
        TQUtils::playBackgroundMusic(kNewsMusic, true);
        TQStage::hideTextBox(this);
        slideCaptionIn(news1Title);
        break;
    case Then::FirstFootage:
        playNews1();
        break;
    case Then::Fright:
        TQStage::hideTextBox(this);
        hideFootage();
        eyeJitterThenPlayerSays();
        break;
    case Then::SecondReport:
        TQStage::hideTextBox(this);
        news1Title->setVisible(false);
        news2Title->setVisible(true);
        slideCaptionIn(news2Title);
        break;
    case Then::SecondFootage:
        playNews2();
        break;
    case Then::TheFork:
        fork();
        break;
    case Then::ThirdFootage:
        playNews3();
        break;
    case Then::AnchorVanishes:
        anchorVanishes();
        break;
    case Then::PlayerVanishes:
        playerVanishes();
        break;
    case Then::TheEnding:
        startEnding();
        break;
    case Then::ToChapter18:
        leaveForChapter18();
        break;
    }
    return true;
}

// Like the two methods below, shows the line at textIndex whatever it is. Who speaks is decided
// only by which of the three is called, so calls and kLines have to stay in step.
void GameScene17::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
}

void GameScene17::anchorSays() {
    startText(texts, textIndex, newsGirl, kAnchorName, false, 1.0f);
}

void GameScene17::foreignerSays() {
    startText(texts, textIndex, foreigner, kForeignerName, false, 1.0f);
}

void GameScene17::says(Speaker speaker) {
    switch (speaker) {
    case Speaker::Player:
        playerSays();
        break;
    case Speaker::Anchor:
        anchorSays();
        break;
    case Speaker::Foreigner:
        foreignerSays();
        break;
    }
}

// The footage window over the TV shows one report at a time in the shared frame.
void GameScene17::showFootage(Sprite* report) {
    newsLayer->setVisible(true);
    report->setVisible(true);
    newsFrame->setVisible(true);
}

void GameScene17::hideFootage() {
    newsLayer->setVisible(false);
    newsFrame->setVisible(false);
    for (Sprite* report : {news1Bg, news2Bg, news3Bg})
        report->setVisible(false);
}

void GameScene17::tvBtnCallBack(Ref*) {
    tvBtn->setEnabled(false);
    TQStage::gameModeOff(this);
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
    TQUtils::playEffect(kThudSound);
    TQUtils::playBackgroundMusic("sounds/sound_news_start.mp3");
    tvBg->setVisible(true);
    newsGirl->setVisible(true);
    tvStartBg->setVisible(true);
    news1Title->setVisible(true);
    tvStartBg->runAction(Sequence::create(DelayTime::create(6.0f), FadeOut::create(2.0f), DelayTime::create(0.5f),
                                          CallFunc::create([this] {
                                              // The greeting does not wait for the player: a line still typing
                                              // ends first, so its sound and its speaker's pulse end with it.
                                              if (isTextShowing)
                                                  stopTextShowing();
                                              TQStage::hideTextBox(this);
                                              anchorSays();
                                          })));
}

void GameScene17::slideCaptionIn(Sprite* caption) {
    // An absolute target, so the caption lands at x 473 wherever it waited. The anchor speaks one
    // second after the slide begins.
    caption->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.5f, Vec2(473, 796)), 2.0f),
                                        DelayTime::create(0.5f), CallFunc::create([this] { anchorSays(); })));
}

// His eye darts about and settles a little to the left of where it was; the next fright starts from there.
void GameScene17::eyeJitterThenPlayerSays() {
    playerEye->setPosition(playerEye->getPositionX() + 2.5f, playerEye->getPositionY());
    FiniteTimeAction* shake = Sequence::create(MoveBy::create(0.1f, Vec2(-7, 0)), MoveBy::create(0.1f, Vec2(7, 0)));
    playerEye->runAction(Sequence::create(Repeat::create(shake, 4), MoveBy::create(0.05f, Vec2(-3.5f, 0)),
                                          CallFunc::create([this] { playerSays(); })));
}

void GameScene17::bubble(Sprite* talk, float hold, float after, const std::function<void()>& then) {
    // The whole takes 0.2 + hold + 0.2 + after seconds before then runs: 4.0 for the crowd's
    // bubble with 3.0 and 0.6. The steps of a report are chained through then, so whatever is
    // passed there has to carry the story on.
    talk->runAction(Sequence::create(talkSound(), popUp(), DelayTime::create(hold), talkSound(), foldAway(),
                                     DelayTime::create(after), CallFunc::create(then)));
}

// The pedestrian waits for his parcel, greets the truck, steps out and is struck by the car from the left.
void GameScene17::playNews1() {
    TQStage::hideTextBox(this);
    showFootage(news1Bg);

    Sprite* man = news1Man;
    Sprite* talk = news1Talk;
    news1Man->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([man] { TQStage::walkWobble(man, 1, 0.3f); }),
                         MoveBy::create(1.0f, Vec2(man->getContentSize().width + 40, 0)), DelayTime::create(2.0f),
                         CallFunc::create([man, talk] {
                             TQUtils::playEffect(kTalkSound);
                             talk->runAction(Sequence::create(popUp(), DelayTime::create(1.0f), talkSound(), foldAway(),
                                                              CallFunc::create([man] {
                                                                  TQUtils::playEffect(kJumpSound);
                                                                  hop(man, 0.8f, 2);
                                                              })));
                         }),
                         DelayTime::create(2.2f), CallFunc::create([man] {
                             TQStage::walkWobble(man, 3, 0.3f);
                             man->setTexture("images/game17/game17_new1_man2.png");
                         }),
                         MoveBy::create(2.0f, Vec2(320, 0))));

    news1Truck->runAction(Sequence::create(DelayTime::create(2.0f),
                                           CallFunc::create([] { TQUtils::playEffect("sounds/sound_bus.mp3"); }),
                                           MoveBy::create(1.0f, Vec2(-news1Truck->getContentSize().width, 0))));

    Sprite* flash = news1Effect;
    news1Car->runAction(
        Sequence::create(DelayTime::create(6.7f),
                         EaseIn::create(MoveBy::create(1.0f, Vec2(news1Car->getContentSize().width + 65, 0)), 2.0f),
                         CallFunc::create([this, man, flash] {
                             TQUtils::playEffect("sounds/sound_strike.mp3");
                             flash->setVisible(true);
                             flash->runAction(FadeOut::create(0.5f));
                             man->setTexture("images/game17/game17_new1_man3.png");
                             man->runAction(Sequence::create(
                                 Spawn::create(JumpTo::create(0.7f, Vec2(529, 85), 100, 1), RotateBy::create(0.7f, 90)),
                                 MoveBy::create(0.3f, Vec2(10, 0)), CallFunc::create([this] { anchorSays(); })));
                         })));
    news1Car->runAction(Sequence::create(DelayTime::create(7.2f),
                                         CallFunc::create([] { TQUtils::playEffect("sounds/sound_car_stop.mp3"); })));
}

// The star sways on the rooftop, the crowd calls up to him and he answers.
void GameScene17::playNews2() {
    TQStage::hideTextBox(this);
    showFootage(news2Bg);

    news2Star->runAction(Sequence::create(
        DelayTime::create(1.3f), RotateBy::create(0.2f, 10), RotateBy::create(0.2f, -10),
        EaseIn::create(RotateBy::create(0.5f, 10), 2.0f), RotateBy::create(0.2f, -10), CallFunc::create([this] {
            Sprite* crowd = news2CrowdTalk;
            crowd->runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this, crowd] {
                                                  bubble(crowd, 3.0f, 0.6f, [this] {
                                                      bubble(news2StarTalk, 3.0f, 0.5f, [this] { anchorSays(); });
                                                  });
                                              })));
        })));
}

// Yes to the third wish brings the last report; no leaves him with his regret and chapter 18 next.
void GameScene17::fork() {
    // With nothing stored under the key the answer counts as no.
    if (UserDefault::getInstance()->getBoolForKey("UDKey_GAME_THANOS", false)) {
        TQStage::hideTextBox(this);
        news2Title->setVisible(false);
        news3Title->setVisible(true);
        slideCaptionIn(news3Title);
        return;
    }
    textIndex += 6;
    playerSays();
}

// The move goes 8 right and 8 back within the 0.12 seconds of the blinking, so the figure ends
// where it stood.
FiniteTimeAction* GameScene17::flicker() {
    return Spawn::create(Blink::create(0.12f, 2),
                         Sequence::create(MoveBy::create(0.06f, Vec2(8, 0)), MoveBy::create(0.06f, Vec2(-8, 0))));
}

// Lasts 0.12 + 0.3 + 0.12 + fadeSeconds: 1.54 seconds for the people in the footage and 2.04 for
// the anchor and the player. The node stays in place, transparent, and is not removed.
FiniteTimeAction* GameScene17::vanishing(float fadeSeconds) {
    return Sequence::create(flicker(), DelayTime::create(0.3f), flicker(), FadeOut::create(fadeSeconds));
}

// The reporter asks the girl; the microphone changes hands and the girl begins to answer.
void GameScene17::playNews3() {
    TQStage::hideTextBox(this);
    showFootage(news3Bg);

    Sprite* girl = news3Girl;
    girl->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] { TQUtils::playEffect(kJumpSound); }),
                                     JumpBy::create(0.4f, Vec2(0, 0), 10, 1)));

    Sprite* mic = news3Mic;
    news3AnchorTalk->runAction(Sequence::create(
        DelayTime::create(0.5f), talkSound(), popUp(), DelayTime::create(2.3f), talkSound(), foldAway(),
        DelayTime::create(0.5f), CallFunc::create([this, mic, girl] {
            TQUtils::playEffect("sounds/sound_jump2.mp3");
            // The girl's hop belongs to the microphone's sequence: the next step waits for it to land.
            mic->runAction(Sequence::create(
                JumpBy::create(1.0f, Vec2(-237, -87), 30, 1), CallFunc::create([] { TQUtils::playEffect(kThudSound); }),
                DelayTime::create(0.5f), CallFunc::create([girl] {
                    TQUtils::playEffect(kJumpSound);
                    hop(girl, 0.4f, 1);
                }),
                DelayTime::create(0.4f + 0.3f), CallFunc::create([this] { news3PassersBy(); })));
        })));
}

// While the girl speaks, the two passers-by come closer and grow to full size.
void GameScene17::news3PassersBy() {
    // The bubble takes 3.4 seconds in all and the longer of the two walks 2.5, so both men stand
    // still before news3Vanishing makes them flicker.
    bubble(news3GirlTalk1, 2.3f, 0.7f, [this] { news3Vanishing(); });
    // A function and not a stored action, since each man needs an action of his own. At full size
    // their left edges come to x 533 - 164 = 369 and 481 - 164 = 317; the second man then goes 30
    // further, to 287.
    auto approach = [] { return Spawn::create(MoveBy::create(2.0f, Vec2(-164, -44)), ScaleTo::create(2.0f, 1.0f)); };
    news3Man1->runAction(approach());
    news3Man2->runAction(Sequence::create(approach(), MoveBy::create(0.5f, Vec2(-30, 0))));
}

// The passers-by vanish one after the other; the girl jumps with fright and cries out.
void GameScene17::news3Vanishing() {
    news3Man1->runAction(vanishing(1.0f));
    Sprite* girl = news3Girl;
    // The second man starts 0.3 seconds after the first and is gone at 1.84. The girl hops at 2.34
    // and the following 0.8 delay covers that hop, so her cry opens only when she has landed.
    news3Man2->runAction(Sequence::create(
        DelayTime::create(0.3f), vanishing(1.0f), DelayTime::create(0.5f), CallFunc::create([girl] {
            TQUtils::playEffect(kJumpSound);
            hop(girl, 0.8f, 2);
        }),
        DelayTime::create(0.8f),
        CallFunc::create([this] { bubble(news3GirlTalk2, 2.3f, 0.7f, [this] { news3GirlLast(); }); })));
}

// The girl goes too and her microphone drops; then the reporter, and the studio is back on screen.
void GameScene17::news3GirlLast() {
    Sprite* mic = news3Mic;
    news3Girl->runAction(Sequence::create(
        vanishing(1.0f), CallFunc::create([mic] {
            mic->runAction(Sequence::create(
                Spawn::create(RotateBy::create(0.4f, -50), EaseIn::create(MoveBy::create(0.4f, Vec2(0, -30)), 2.0f)),
                CallFunc::create([] { TQUtils::playEffect(kThudSound); })));
        })));
    news3Anchor->runAction(
        Sequence::create(DelayTime::create(1.3f), vanishing(1.0f), DelayTime::create(1.2f), CallFunc::create([this] {
                             hideFootage();
                             anchorSays();
                         })));
}

void GameScene17::anchorVanishes() {
    TQStage::hideTextBox(this);
    newsGirl->runAction(
        Sequence::create(vanishing(1.5f), DelayTime::create(0.5f), CallFunc::create([this] { playerSays(); })));
}

// Fading him takes his eye along, thanks to the cascading opacity set in init. He is left in the
// layer, because startEnding still runs its delay on him.
void GameScene17::playerVanishes() {
    TQStage::hideTextBox(this);
    player->runAction(
        Sequence::create(DelayTime::create(1.0f), vanishing(1.5f), CallFunc::create([this] { foreignerWalksIn(); })));
}

// He greets an empty room while still walking in, so nobody bounces for this line.
void GameScene17::foreignerWalksIn() {
    // The box opens as the walk begins. His next line goes through foreignerSays, which does name
    // him as the speaking figure.
    startText(texts, textIndex, nullptr, kForeignerName, false, 1.0f);
    foreigner->runAction(
        MoveTo::create(2.0f, Vec2(winSize.width - foreigner->getContentSize().width / 2, foreigner->getPositionY())));
    TQStage::walkWobble(foreigner, 2, 0.3f);
}

void GameScene17::leaveForChapter18() {
    TQStage::hideTextBox(this);
    TQStage::chapterFade(chapterScene(18));
    TQUtils::stopBackgroundMusic();
}

// The long ending. From here the back key does nothing; the player has gone and the room goes dark.
void GameScene17::startEnding() {
    TQEnvironment::getInstance()->setCurSceneScreen(kEndingScreen);
    TQStage::hideTextBox(this);
    // The player is transparent by now and serves only as a node to carry the delay; removing him
    // earlier would keep the ending from starting.
    player->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { endingDarkens(); })));
}

// The messages begin only when the black is complete, two seconds later. The layer lies at z 30,
// above the TV's menu at 20.
void GameScene17::endingDarkens() {
    TQUtils::stopBackgroundMusic();
    endingLayer->runAction(Sequence::create(FadeIn::create(2.0f), CallFunc::create([this] { endingMessages(); })));
}

// One sequence on the message carries the whole ending: the sentence, the offer to leave, the voice in the dark
// and the hidden scene.
void GameScene17::endingMessages() {
    Label* message = endingMessage();
    // Each new text is set while the label is fully transparent, between a FadeOut and a FadeIn,
    // so the change is never seen. Counted from here, the offer opens at 5 s and ends at 11, the
    // two voices run from 12 to 22, and the hidden scene is built at 22.
    message->runAction(Sequence::create(
        FadeIn::create(1.0f), DelayTime::create(3.0f), FadeOut::create(1.0f),
        CallFunc::create([this] { endingOffer(); }), FadeIn::create(1.0f), DelayTime::create(5.0f),
        CallFunc::create([this] { endingOfferEnds(); }), FadeOut::create(1.0f),
        CallFunc::create([message] { message->setString("( 뭐지..왜이렇게 깜깜한거야.. )"); }), FadeIn::create(1.0f),
        DelayTime::create(3.0f), FadeOut::create(1.0f),
        CallFunc::create([message] { message->setString("무서워요... 살려주세요..."); }), FadeIn::create(1.0f),
        DelayTime::create(3.0f), FadeOut::create(1.0f), CallFunc::create([this] { endingHiddenScene(); }),
        DelayTime::create(1.0f), FadeIn::create(1.0f)));
}

// "To Be Continued...", and six seconds counted down from 5 to leave by the main button.
void GameScene17::endingOffer() {
    endingMessage()->setString("To Be Continued...");
    mainBtn->setVisible(true);
    mainBtn->runAction(FadeIn::create(1.0f));
    auto* countdown = dynamic_cast<Label*>(endingLayer->getChildByTag(kCountdownTag));
    auto digit = [countdown](const char* text) {
        return CallFunc::create([countdown, text] { countdown->setString(text); });
    };
    countdown->runAction(FadeIn::create(1.0f));
    // The digits change at 2, 3, 4, 5 and 6 seconds. The message's sequence spends the same 1.0 +
    // 5.0 = 6 seconds before it calls endingOfferEnds, so "0" appears as the button stops working.
    // Both timings have to change together.
    countdown->runAction(Sequence::create(DelayTime::create(2.0f), digit("4"), DelayTime::create(1.0f), digit("3"),
                                          DelayTime::create(1.0f), digit("2"), DelayTime::create(1.0f), digit("1"),
                                          DelayTime::create(1.0f), digit("0"), FadeOut::create(1.0f)));
}

void GameScene17::endingOfferEnds() {
    // Disabled before the fade, since a transparent button would still take taps. It stays
    // visible, so the hidden scene only has to fade it in and enable it again.
    mainBtn->setEnabled(false);
    mainBtn->runAction(FadeOut::create(1.0f));
}

// The wish has come true: the devil with his skull and two bats, and his music, until the main button is pressed.
void GameScene17::endingHiddenScene() {
    const float winW = winSize.width;
    const float winH = winSize.height;
    Sprite* devil = Sprite::create("images/game17/game17_devil.png");
    devil->setAnchorPoint(Vec2(0.5f, 0.5f));
    devil->setPosition(winW / 2, winH / 2 + 65);
    devil->setOpacity(0);
    endingLayer->addChild(devil);
    // The same wait and fade as the message's sequence has after calling this method, so the devil
    // and the sentence above him appear together.
    devil->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(1.0f)));
    devil->runAction(Sequence::create(DelayTime::create(0.85f), CallFunc::create([] {
                                          TQUtils::playBackgroundMusic("sounds/sound_bgm_game17_end.mp3", true);
                                      })));

    Sprite* skull = Sprite::create("images/game17/game17_skull.png");
    skull->setAnchorPoint(Vec2(0, 0));
    skull->setPosition(14, 133);
    // The devil's fade does not bring the skull along; it waits for a FadeIn of its own, the last
    // step of the ending.
    skull->setOpacity(0);
    devil->addChild(skull);

    // The bats are the devil's children, so their points are counted from his bottom-left corner
    // and a negative x lies to the left of him. The fade runs beside the flight, so they are
    // already moving as they appear.
    auto bat = [devil](const char* path, const Vec2& position) {
        Sprite* sprite = Sprite::create(path);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(position);
        sprite->setOpacity(0);
        devil->addChild(sprite);
        sprite->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(1.0f)));
        return sprite;
    };
    Sprite* bat1 = bat("images/game17/game17_bat1.png", Vec2(-147, 421));
    // The last point of the second curve is the place where the bat was put, (-147, 421), so the
    // loop of 6 seconds can start again without a jump. The flip at each end turns the picture for
    // the way back.
    bat1->runAction(RepeatForever::create(Sequence::create(
        BezierTo::create(3.0f, BezierConfig{Vec2(-27, 419), Vec2(46, 435), Vec2(120, 466)}), FlipX::create(true),
        BezierTo::create(3.0f, BezierConfig{Vec2(33, 508), Vec2(-80, 497), Vec2(-147, 421)}), FlipX::create(false))));
    Sprite* bat2 = bat("images/game17/game17_bat2.png", Vec2(150, 343));
    bat2->runAction(RepeatForever::create(
        Sequence::create(BezierTo::create(2.0f, BezierConfig{Vec2(217, 386), Vec2(231, 439), Vec2(245, 499)}),
                         BezierTo::create(2.0f, BezierConfig{Vec2(172, 467), Vec2(139, 405), Vec2(150, 343)}))));

    Label* message = endingMessage();
    message->setString("드디어 이루어졌다....");
    // The devil now takes the spot where the message stood, so the message moves to 70 above his
    // top edge. It is transparent at this moment and the move is not seen.
    message->setPosition(winW / 2, winH / 2 + 65 + devil->getContentSize().height / 2 + 70);

    // The button has been disabled since the offer ended and works again only when it is fully
    // visible, 4.5 seconds after this scene is built. The skull starts to show 2 seconds after
    // that.
    mainBtn->runAction(Sequence::create(DelayTime::create(3.5f), FadeIn::create(1.0f), CallFunc::create([this, skull] {
                                            mainBtn->setEnabled(true);
                                            skull->runAction(
                                                Sequence::create(DelayTime::create(2.0f), FadeIn::create(0.7f)));
                                        })));
}

// Looks the label up by its tag on each call. The callers use the result without a test, so the
// label has to stay a child of endingLayer under kMessageTag.
Label* GameScene17::endingMessage() const {
    return dynamic_cast<Label*>(endingLayer->getChildByTag(kMessageTag));
}

// Both windows of the ending lead here: a new game from the main menu.
void GameScene17::mainGoBtnCallBack(Ref*) {
    TQUtils::playEffect("sounds/sound_btn_click.mp3");
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("UDKey_GAME_STAGE", 1);
    store->flush();
    TQStage::chapterFade(mainMenuScene());
    TQUtils::stopBackgroundMusic();
}
