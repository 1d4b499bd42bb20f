#include "chapters/GameScene16.h"

#include <iterator>

#include "chapters/PhoneInfo.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 16;

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kGodName = "신";
const char* const kClickSound = "sounds/sound_btn_click.mp3";
const char* const kJumpSound = "sounds/sound_jump.wav";
const char* const kEyeImage = "images/game16/game16_player_eye.png";
const char* const kCalmPlayer = "images/game16/game16_player1.png";
// Starting and stopping the gauge's drain must use the same key, or the drain would run on after
// the shout is full.
const char* const kTickKey = "tick";

// Who speaks a line: the player under his nickname on the left, or the god on the right.
enum class Speaker { Player, God };

// What the tap after a line starts.
enum class Then {
    /// The next line, in its speaker's voice.
    NextLine,
    /// The shout: the gauge comes up and his mouth takes taps.
    Shout,
    /// The god hops and speaks.
    GodComesDown,
    /// The three ways to sort the prayers.
    TheChoice,
    /// Post-its fall in.
    PostIts,
    /// Books fall in.
    Books,
    /// The phone with its prayer list.
    ThePhone,
    /// Buried in post-its: back to the choice.
    OutOfPostIts,
    /// Buried in books: back to the choice.
    OutOfBooks,
    /// The list takes a tap on prayer number 1; the empty line after it is stepped over.
    TheListWaits,
    /// The first, second or third wish is put to the player.
    FirstWish,
    SecondWish,
    ThirdWish,
    /// Nothing: the wish's popup answers.
    PopupAnswers,
    /// Days later, the ad and the fade into chapter 17.
    DaysLater,
};

struct Line {
    Speaker speaker;
    const char* text;
    Then then;
};

// The chapter's script. Line 15 is only a step of the script and is never shown.
const Line kScript[] = {
    /* 0 */ {Speaker::Player, "요즘 자꾸 귓가에 이상한 목소리들이 울려... 시끄러워서 아무것도 못 하겠어.",
             Then::NextLine},
    /* 1 */
    {Speaker::Player, "이러다 미쳐 버리겠다! 할아버지를 불러야겠어. 그런데 어떻게 부르지? 일단 크게 외쳐 볼까?",
     Then::Shout},
    /* 2 */ {Speaker::Player, "으악, 깜짝이야! 할아버지, 자꾸 이상한 소리가 들려요!", Then::NextLine},
    /* 3 */ {Speaker::Player, "누가 제 귀에 도청 장치라도 심어 놓은 게 분명해요. 좀 도와주세요!", Then::GodComesDown},
    /* 4 */
    {Speaker::God,
     "이 녀석아! 넌 이제 신이다. 그 소리는 사람들의 기도란다. 기도를 들어주는 게 신의 일이지. 원래는 "
     "내 일이었단다.",
     Then::NextLine},
    /* 5 */ {Speaker::Player, "네? 그럼 제가 뭘 해야 하는데요? 신이 이런 일까지 하는 줄은 몰랐어요.", Then::NextLine},
    /* 6 */ {Speaker::God, "그건 네가 알아서 하거라.", Then::NextLine},
    /* 7 */ {Speaker::Player, "이 많은 기도를 어떻게 정리하면 좋을까?", Then::TheChoice},
    /* 8 */ {Speaker::Player, "좋아, 포스트잇으로 하나씩 정리해 보자!", Then::PostIts},
    /* 9 */ {Speaker::Player, "그래, 책으로 차곡차곡 정리해 보자!", Then::Books},
    /* 10 */ {Speaker::Player, "요즘 세상엔 역시 스마트폰이지!", Then::ThePhone},
    /* 11 */ {Speaker::Player, "앞이 하나도 안 보여...", Then::OutOfPostIts},
    /* 12 */ {Speaker::Player, "책에 깔려 버렸어... 이 방법은 아닌 것 같아.", Then::OutOfBooks},
    /* 13 */ {Speaker::Player, "이게 다 기도라고? 하나, 둘... 십만... 수십만 개잖아?!", Then::NextLine},
    /* 14 */ {Speaker::Player, "일단 1번부터 골라 볼까?", Then::TheListWaits},
    /* 15 */ {Speaker::Player, "", Then::FirstWish},
    /* 16 */ {Speaker::Player, "아니야, 이 정도 기도는 그냥 들어줘야지.", Then::PopupAnswers},
    /* 17 */
    {Speaker::Player, "택배가 안 오면 짜증 나지. 빨리 도착하게 해 줄게! 자, 다음 소원은 뭐지?", Then::SecondWish},
    /* 18 */ {Speaker::Player, "내 어릴 적 꿈도 연예인이었는데... 그냥 예를 누르는 게 좋겠다.", Then::PopupAnswers},
    /* 19 */
    {Speaker::Player, "좋아, 연예인이 되게 해 줄게! 벌써 두 개나 들어줬는데 아직도 한참 남았네. 다음은 뭐지?",
     Then::ThirdWish},
    /* 20 */ {Speaker::Player, "끝이 없잖아! 에라 모르겠다, 전부 예를 누르고 놀러 나가야지!", Then::DaysLater},
};
const int kLineCount = static_cast<int>(std::size(kScript));

// The prayers on the phone, numbered on their rows; the first three are the wishes put to the player.
// clang-format off
const char* const kPrayers[] = {
    "오늘 택배 꼭 오게 해 주세요",
    "연예인이 되게 해 주세요",
    "인류 절반이 사라지게 해 주세요",
    "로또 1등에 당첨되게 해 주세요",
    "면접에 꼭 합격하게 해 주세요",
    "돈을 많이 벌게 해 주세요",
    "전교 1등을 하게 해 주세요",
    "해외여행 무사귀국하게 해 주세요",
    "민준이가 저를 좋아하게 해 주세요",
    "아프지 않게 해 주세요",
};
// clang-format on
const int kPrayerCount = 10;
// The list's inner height is this times the number of records, so ten prayers make 800.
const float kRowHeight = 80.0f;

// Where the notes land, in the order they fall, each with the picture of its digit.
struct Placed {
    int image;
    // The sprite's lower left corner on the screen, since spriteAdd anchors at (0, 0); a negative
    // value lets a note hang over the edge.
    float x;
    float y;
};
// Pictures may repeat, so each entry names its own. The order is also the order of falling, and
// the length decides how short cascade's last gap becomes.
const Placed kPostIts[] = {
    {0, 103, 876}, {1, 332, 1127}, {2, 201, 1001}, {3, 230, 907}, {4, 0, 605},   {4, 398, 415}, {5, 503, 1014},
    {5, 271, 978}, {5, 2, 902},    {6, 401, 809},  {6, 146, 822}, {6, 270, 620}, {7, 248, 528}, {7, -84, 1021},
    {7, 360, 962}, {7, 12, 735},   {7, 398, 735},  {7, -48, 374}, {7, 312, 320},
};
// A book's place in this list is also its picture number: entry 3 loads game16_book3.png. Another
// entry therefore needs a picture with the next number, and reordering changes which book lands
// where.
const Vec2 kBooks[] = {
    {-4, 375}, {104, 352}, {328, 391}, {459, 375}, {-45, 466}, {277, 547}, {308, 690}, {0, 719}, {331, 950}, {20, 1097},
};

// The shout caption reaches its full size at this much gauge.
const double kFullShout = 157.0;

// No fixed box is given, so the label is as large as its text; showGooglePopup relies on that
// height to place the prayer.
Label* blackLabel(const std::string& text, float size, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = Label::createWithTTF(text, kFont, size, Size::ZERO, hAlign, vAlign);
    label->setTextColor(Color4B(0, 0, 0, 255));
    return label;
}

// The answers stand 38 from the left, inside the dialogue box's frame.
TQMenuItemLabel* answerItem(const char* text, float y, const MenuItem::Callback& callback) {
    Label* label = blackLabel(text, 32, TextHAlignment::Left, TextVAlignment::Top);
    TQStage::fitIntoDialogueFrame(label, 38);
    TQMenuItemLabel* item = TQMenuItemLabel::create(label, callback);
    item->setNormalColor(Color3B(0, 0, 0));
    item->setSelectColor(Color3B(78, 78, 78));
    item->setAnchorPoint(Vec2(0, 1));
    item->setPosition(38, y);
    return item;
}

// The position counts from the player's lower left corner and is the same for each of his
// pictures, so replacing the eye does not make it jump. The caller must add it to the player and
// keep it in eye, because the jitter later runs on that pointer.
Sprite* newEye() {
    Sprite* eye = Sprite::create(kEyeImage);
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(80, 304);
    return eye;
}

} // namespace

Scene* GameScene16::createScene() {
    return TQStage::createChapterScene<GameScene16>(kChapter);
}

GameScene16* GameScene16::create() {
    return TQStage::createChapter<GameScene16>();
}

GameScene16::GameScene16()
    : itemMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), shoutText(nullptr), gaugeFrame(nullptr),
      gaugeFill(nullptr), god(nullptr), godEffect(nullptr), gaugeValue(0), example0(nullptr), example1(nullptr),
      example2(nullptr), exampleMenu(nullptr), blackLayer(nullptr), phone(nullptr), prayerList(nullptr),
      wishPopup(nullptr), wishIndex(0) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const Line& line : kScript)
        texts.pushBack(StringObject::create(line.text));
    // The ad shown as the chapter ends is fetched now, so that it is ready by then.
    TQEnvironment::getInstance()->JniAdmobInterstitialLoad();
}

// The members go in reverse order: the books, the post-its, then the lines.
GameScene16::~GameScene16() = default;

// Builds the pieces up front and hides them by visibility, opacity or zero scale, so that later
// steps need only reveal them. The layers are: characters and gauge at 0, piles and phone at 1,
// answers at 20, the black layer at 30, and the wish popup, made on demand, at 50. The black layer
// must stay above the answers, since the choice is put back behind it.
bool GameScene16::init() {
    if (!TQGameLayer::init())
        return false;

    TQStage::addBackground(this, kChapter);

    // The player is a menu item because his mouth becomes the shout button. Until then he is
    // disabled and has the same picture for both states, so he looks like a plain sprite.
    player = MenuItemImage::create(kCalmPlayer, kCalmPlayer, [this](Ref* sender) { mouthBtnCallBack(sender); });
    player->setAnchorPoint(Vec2(0.5f, 0));
    // Adding half the width to 435 puts his left edge at 435 whatever the picture's width: 200
    // wide gives a centre at 535. The gauge and the god are placed in the same way.
    player->setPosition(player->getContentSize().width / 2 + 435, 416);
    player->setEnabled(false);
    player->setTag(1);
    itemMenu = Menu::create(player);
    itemMenu->setPosition(0, 0);
    addChild(itemMenu, 0);
    eye = newEye();
    player->addChild(eye, 0, 0);

    shoutText = Sprite::create("images/game16/game16_text.png");
    shoutText->setPosition(winSize.width / 2, shoutText->getContentSize().height / 2 + 1068);
    shoutText->setVisible(false);
    shoutText->setScale(0);
    // Tag 0 marks the caption as at rest; shakeShoutText starts a shake only from that state.
    addChild(shoutText, 0, 0);

    gaugeFrame = Sprite::create("images/game16/game16_gauge1.png");
    gaugeFrame->setAnchorPoint(Vec2(0.5f, 0));
    gaugeFrame->setPosition(gaugeFrame->getContentSize().width / 2 + 561, 895);
    gaugeFrame->setVisible(false);
    addChild(gaugeFrame, 0);

    // The fill stays shown: its texture rectangle starts wholly below the image, so not a row of it is drawn.
    gaugeFill = Sprite::create("images/game16/game16_gauge2.png");
    gaugeFill->setAnchorPoint(Vec2(0.5f, 0));
    const Size fill = gaugeFill->getContentSize();
    gaugeFill->setPosition(fill.width / 2 + 561, 895 - fill.height);
    gaugeFill->setTextureRect(Rect(0, fill.height, fill.width, fill.height));
    addChild(gaugeFill, 0);

    god = Sprite::create("images/game16/game16_god1.png");
    god->setAnchorPoint(Vec2(0.5f, 0));
    god->setPosition(god->getContentSize().width / 2 + 72, 416);
    god->setOpacity(0);
    addChild(god, 0);

    godEffect = Sprite::create("images/game16/game16_god_effect.png");
    const Size glow = godEffect->getContentSize();
    godEffect->setPosition(glow.width / 2, glow.height / 2 + 552);
    godEffect->setScale(0);
    addChild(godEffect, 0);

    example0 = answerItem("1.포스트잇으로 정리한다.", 344, [this](Ref* sender) { exampleCallBack0(sender); });
    example0->setTag(0);
    example1 = answerItem("2.책으로 정리한다.", 287, [this](Ref* sender) { exampleCallBack1(sender); });
    example1->setTag(0);
    example2 = answerItem("3.스마트폰으로 정리한다.", 230, [this](Ref* sender) { exampleCallBack2(sender); });
    exampleMenu = Menu::create(example0, example1, example2);
    exampleMenu->setPosition(0, 0);
    exampleMenu->setVisible(false);
    addChild(exampleMenu, 20);

    // Both piles are made here, fully transparent, and kept in their lists. cascade only fades
    // them in and backToChoice only hides them, so the same sprites serve each time the player
    // picks that answer again.
    for (const Placed& note : kPostIts)
        spriteAdd("images/game16/game16_po" + std::to_string(note.image) + ".png", note.x, note.y, postIts);
    for (size_t i = 0; i < std::size(kBooks); ++i)
        spriteAdd("images/game16/game16_book" + std::to_string(i) + ".png", kBooks[i].x, kBooks[i].y, books);

    // Serves twice: it covers the return to the choice and it carries the caption at the chapter's
    // end. The colour is opaque black, and only the opacity set to 0 keeps the layer unseen until
    // a fade.
    blackLayer = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height);
    blackLayer->setOpacity(0);
    addChild(blackLayer, 30);

    buildPhone();
    return true;
}

// The phone, and in it the prayer list: a row button per record, its own picture unseen, holding the prayer's
// text and a line beneath it; three dots under the last row hint that the prayers go on.
void GameScene16::buildPhone() {
    phone = Sprite::create("images/game16/game16_phone_bg.png");
    phone->setAnchorPoint(Vec2(0.5f, 0));
    phone->setPosition(winSize.width / 2, 466);
    phone->setVisible(false);
    addChild(phone, 1);

    prayerList = ui::ScrollView::create();
    prayerList->setDirection(ui::ScrollView::Direction::Vertical);
    prayerList->setContentSize(Size(316, 444));
    prayerList->setScrollBarWidth(4);
    prayerList->setScrollBarPositionFromCorner(Vec2(2, 2));
    prayerList->setScrollBarColor(Color3B(255, 255, 255));
    prayerList->setScrollBarOpacity(200);
    prayerList->setBounceEnabled(true);
    prayerList->setAnchorPoint(Vec2(0, 0));
    prayerList->setPosition(43, 117);
    prayerList->setEnabled(false);
    phone->addChild(prayerList);
    prayerList->setInnerContainerSize(Size(316, 1000));

    // The records live in PhoneInfo and not in this layer, and the loop below only appends. The
    // row count and the inner height depend on the list starting empty.
    PhoneInfo::reSet();
    for (int i = 0; i < kPrayerCount; ++i) {
        PhoneInfoItem* record = PhoneInfoItem::create();
        if (!record)
            continue;
        record->x = 0;
        // Measured downwards from the top of the list: record 0 has 0, record 3 has 240.
        record->y = kRowHeight * static_cast<float>(i);
        record->index = i;
        PhoneInfo::phoneInfoList.pushBack(record);
    }
    const float innerHeight = kRowHeight * static_cast<float>(PhoneInfo::phoneInfoList.size());
    prayerList->setInnerContainerSize(Size(316, innerHeight));
    // Indexes start at 0 but the numbers shown start at 1, so record 2 reads "3." followed by its
    // prayer.
    for (PhoneInfoItem* record : PhoneInfo::phoneInfoList)
        record->text = std::to_string(record->index + 1) + "." + kPrayers[record->index];

    const char* const rowImage = "images/game16/game16_phone_btn.png";
    for (PhoneInfoItem* record : PhoneInfo::phoneInfoList) {
        const int i = record->index;
        ui::Button* row = ui::Button::create(rowImage, rowImage, rowImage);
        row->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { touchEvent(sender, type); });
        row->setAnchorPoint(Vec2(0, 1));
        // Positions grow upwards while record->y grows downwards, hence the subtraction. With an
        // inner height of 800, row 0 has its top at 800 and row 9 at 80.
        row->setPosition(record->x, innerHeight - record->y);
        row->setOpacity(0);
        row->setEnabled(false);
        // The tag is the prayer's index. touchEvent recognises the first prayer by it, and
        // scrollEnable and scrollDisable find the rows through it.
        prayerList->addChild(row, 0, i);

        const Size size = row->getContentSize();
        Label* text = blackLabel(record->text, 21, TextHAlignment::Left, TextVAlignment::Top);
        text->setAnchorPoint(Vec2(0, 0.5f));
        text->setPosition(10, size.height / 2);
        row->addChild(text, 0, 1000 + i);

        if (i < kPrayerCount - 1) {
            Sprite* line = Sprite::create("images/game16/game16_phone_line.png");
            line->setAnchorPoint(Vec2(0.5f, 0));
            line->setPosition(size.width / 2, 0);
            row->addChild(line);
        } else {
            for (float y : {-50.0f, -80.0f, -110.0f}) {
                Label* dot = blackLabel(".", 21, TextHAlignment::Left, TextVAlignment::Top);
                dot->setAnchorPoint(Vec2(0.5f, 0));
                dot->setPosition(size.width / 2, y);
                row->addChild(dot);
            }
        }
    }
}

void GameScene16::onEnter() {
    TQGameLayer::onEnter();
}

// The script starts only once the transition is over, so the first line does not come up during
// the fade. The music starts without a check, as chapter 15 stops its own when it fades out.
void GameScene16::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic("sounds/sound_bgm_game3.mp3", true);
}

void GameScene16::onExit() {
    TQGameLayer::onExit();
}

// Switches the menus as a whole. The player's own enabled state is separate, so this does not make
// his mouth tappable outside the shout.
void GameScene16::buttonEnable() {
    TQGameLayer::buttonEnable();
    itemMenu->setEnabled(true);
    exampleMenu->setEnabled(true);
}

void GameScene16::buttonDisable() {
    TQGameLayer::buttonDisable();
    itemMenu->setEnabled(false);
    exampleMenu->setEnabled(false);
}

void GameScene16::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { playerSays(); })));
}

bool GameScene16::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    // textIndex is the line to come; what the tap starts is written on the line just read.
    if (textIndex < 1 || textIndex > kLineCount)
        return true;
    switch (kScript[textIndex - 1].then) {
    case Then::NextLine:
        if (kScript[textIndex].speaker == Speaker::God)
            godSays();
        else
            playerSays();
        break;
    case Then::Shout:
        startShout();
        break;
    case Then::GodComesDown:
        TQStage::hideTextBox(this);
        godJumpsAndSpeaks();
        break;
    case Then::TheChoice:
        TQStage::hideTextBox(this);
        showChoice();
        break;
    case Then::PostIts:
        TQStage::hideTextBox(this);
        cascade(postIts, 0.027f, "sounds/sound_jump2.mp3");
        break;
    case Then::Books:
        TQStage::hideTextBox(this);
        cascade(books, 0.05f, "sounds/sound_tree_attack.mp3");
        break;
    case Then::ThePhone:
        TQStage::hideTextBox(this);
        showPhone();
        break;
    case Then::OutOfPostIts:
        TQStage::hideTextBox(this);
        textIndex = 8;
        backToChoice(postIts);
        break;
    case Then::OutOfBooks:
        TQStage::hideTextBox(this);
        textIndex = 8;
        backToChoice(books);
        break;
    case Then::TheListWaits:
        // The empty line 15 is stepped over: the list waits for prayer number 1 with the index at 16.
        TQStage::hideTextBox(this);
        TQStage::gameModeOn(this);
        scrollEnable();
        textIndex += 1;
        break;
    case Then::FirstWish:
        openWish(0);
        break;
    case Then::SecondWish:
        openWish(1);
        break;
    case Then::ThirdWish:
        openWish(2);
        break;
    case Then::PopupAnswers:
        break;
    case Then::DaysLater:
        TQStage::hideTextBox(this);
        daysLater();
        break;
    }
    return true;
}

// Speaks the line at textIndex, so any jump must be made before the call. The switch then expects
// the index to be one further on at the next tap.
void GameScene16::playerSays() {
    startText(texts, textIndex, TQEnvironment::getInstance()->nickName, true, player);
}

void GameScene16::godSays() {
    startText(texts, textIndex, god, kGodName, false, 1.0f);
}

// The shout: the gauge and the caption come up, and the player's mouth becomes the button, open while pressed.
// His new pictures cover the old eye, so a new one goes on top.
void GameScene16::startShout() {
    TQStage::hideTextBox(this);
    TQStage::gameModeOn(this);
    gaugeFrame->setVisible(true);
    gaugeFill->setVisible(true);
    shoutText->setVisible(true);

    player->setEnabled(true);
    player->setNormalImage(Sprite::create("images/game16/game16_player2.png"));
    player->setSelectedImage(Sprite::create("images/game16/game16_player3.png"));
    player->setDisabledImage(Sprite::create("images/game16/game16_player2.png"));
    eye = newEye();
    player->addChild(eye, 0, 0);

    // Ten times a second the gauge loses 0.4, about 4 a second, while a tap gives 3.5. The player
    // therefore gains ground only with more than about one tap a second.
    schedule([this](float dt) { tick(dt); }, 0.1f, kTickKey);
}

// One tap adds 3.5 to the gauge. Alone it lasts nine ticks: eight take off 3.2, and the ninth
// would go below zero and is held at 0.
void GameScene16::mouthBtnCallBack(Ref*) {
    TQUtils::playEffect("sounds/sound_mouth_tap.wav");
    gaugeValue = static_cast<float>(static_cast<double>(gaugeValue) + 3.5);
    // The check comes before drawing, because shoutIsFull cuts the value back to the image's
    // height; the gauge is then drawn exactly full and not beyond its picture.
    if (gaugeValue >= gaugeFill->getContentSize().height)
        shoutIsFull();
    drawGauge();
    updateShoutScale();
    shakeShoutText();
}

// Ends the shout once. Disabling the player stops further taps, and removing the tick keeps the
// gauge full until godArrives hides it. The calm pictures cover the earlier eye, so a new one is
// added and becomes the eye that later jitters.
void GameScene16::shoutIsFull() {
    gaugeValue = gaugeFill->getContentSize().height;
    player->setEnabled(false);
    player->setNormalImage(Sprite::create(kCalmPlayer));
    player->setSelectedImage(Sprite::create(kCalmPlayer));
    player->setDisabledImage(Sprite::create(kCalmPlayer));
    eye = newEye();
    player->addChild(eye, 0, 0);
    unschedule(kTickKey);
    TQUtils::playEffect("sounds/sound_success.wav");
    godArrives();
}

// The drain between taps, held at 0 so that the next tap counts in full from an empty gauge.
void GameScene16::tick(float) {
    gaugeValue = static_cast<float>(static_cast<double>(gaugeValue) - 0.4);
    if (!(gaugeValue > 0))
        gaugeValue = 0;
    drawGauge();
    // An empty gauge leaves the caption at its last size.
    if (gaugeValue > 0)
        updateShoutScale();
}

// The fill's bottom rows, as many as the gauge holds, stand on the frame's bottom edge.
void GameScene16::drawGauge() {
    const Size fill = gaugeFill->getContentSize();
    // The sprite rises while its texture window moves up the image by the same amount. At gauge 50
    // its top edge is at 945 and its upper 50 units show the image's lowest 50 rows, which
    // therefore fill the space from 895 to 945.
    gaugeFill->setPosition(fill.width / 2 + 561, 895 - fill.height + gaugeValue);
    gaugeFill->setTextureRect(Rect(0, fill.height - gaugeValue, fill.width, fill.height));
}

void GameScene16::updateShoutScale() {
    // The scale grows in step with the gauge: 78.5 gives 0.5, and 157 or more gives 1. The limit
    // is separate from the gauge's own full height, so the caption need not reach full size at the
    // same moment.
    float scale = static_cast<float>(static_cast<double>(gaugeValue) * (1.0 / kFullShout));
    if (scale >= 1)
        scale = 1;
    shoutText->setScale(scale);
}

// The caption's tag says it is shaking, so a quick tapper gets one shake at a time.
void GameScene16::shakeShoutText() {
    if (shoutText->getTag() != 0)
        return;
    shoutText->setTag(1);
    Sprite* text = shoutText;
    // The moves of -4, 8 and -4 add up to 0, so after a quarter of a second the caption is back
    // where it began and repeated shakes do not push it aside. Only then does the tag return to 0
    // and allow the next one.
    shoutText->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(-4, 0)), MoveBy::create(0.1f, Vec2(8, 0)),
                                          MoveBy::create(0.05f, Vec2(-4, 0)),
                                          CallFunc::create([text] { text->setTag(0); })));
}

// The glow spins in a second after the full shout, the gauge goes, and out of it the god appears.
void GameScene16::godArrives() {
    // The first second leaves the full gauge in view before it goes. godAppears is called 2.5
    // seconds in, and the glow starts to fade at 3.0, so it goes out while the god is still fading
    // in.
    godEffect->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                              TQStage::gameModeOff(this);
                                              gaugeFill->setVisible(false);
                                              gaugeFrame->setVisible(false);
                                              shoutText->setVisible(false);
                                              TQUtils::playEffect("sounds/sound_smoke.wav");
                                          }),
                                          ScaleTo::create(0.5f, 1.0f), DelayTime::create(1.0f),
                                          CallFunc::create([this] { godAppears(); }), DelayTime::create(0.5f),
                                          FadeOut::create(0.5f)));
    // A separate action, so that the glow turns while the sequence above scales and fades it.
    godEffect->runAction(RepeatForever::create(RotateBy::create(0.35f, 360)));
}

// He fades in, hops once, and the startled player's eye darts about before he speaks.
void GameScene16::godAppears() {
    TQUtils::playEffect("sounds/sound_show_god.wav");
    god->runAction(Sequence::create(
        FadeIn::create(1.0f), DelayTime::create(1.0f), CallFunc::create([] { TQUtils::playEffect(kJumpSound); }),
        JumpBy::create(0.4f, Vec2(0, 0), 30, 1), CallFunc::create([this] {
            // The jitter acts on the newest eye, the one shoutIsFull put on top. The line waits on
            // the same sprite, so that he speaks only after his eye is still again.
            TQStage::eyeJitter(eye, 4);
            // The jitter's four shakes and its step back take 0.85 s.
            eye->runAction(Sequence::create(DelayTime::create(0.85f), CallFunc::create([this] { playerSays(); })));
        })));
}

void GameScene16::godJumpsAndSpeaks() {
    god->setTexture(TextureCache::getInstance().addImage("images/game16/game16_god2.png"));
    god->runAction(Sequence::create(CallFunc::create([] { TQUtils::playEffect(kJumpSound); }),
                                    JumpBy::create(0.8f, Vec2(0, 0), 30, 2), CallFunc::create([this] { godSays(); })));
}

void GameScene16::showChoice() {
    exampleMenu->setVisible(true);
}

void GameScene16::exampleCallBack0(Ref*) {
    answerChosen(0);
}

void GameScene16::exampleCallBack1(Ref*) {
    answerChosen(1);
}

void GameScene16::exampleCallBack2(Ref*) {
    answerChosen(2);
}

// The index stands at 8 on every answer; the second and third skip ahead to their own lines.
void GameScene16::answerChosen(int skip) {
    TQUtils::playEffect(kClickSound);
    // The answers go at once, not after the half second, so that a second one cannot be picked
    // while the first is waiting and add its skip too.
    exampleMenu->setVisible(false);
    god->setVisible(false);
    player->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, skip] {
                                           textIndex += skip;
                                           playerSays();
                                       })));
}

// Adds one hidden piece of a pile to both the layer and the list. All pieces share layer 1, so the
// order of the calls decides which lies on top, and it matches the order in which cascade lets
// them fall.
void GameScene16::spriteAdd(std::string path, float x, float y, Vector<Sprite*>& list) {
    Sprite* sprite = Sprite::create(path);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(x, y);
    sprite->setOpacity(0);
    addChild(sprite, 1);
    list.pushBack(sprite);
}

// The pile falls in faster and faster: a second, then half a second, then each gap shorter by the decrement,
// and when the last one lands the player speaks its failure line, two past the line that chose it.
void GameScene16::cascade(Vector<Sprite*>& list, float decrement, const std::string& sound) {
    const size_t n = list.size();
    // The first and last pieces get actions of their own, so a pile needs at least two.
    if (n < 2)
        return;
    // Each piece waits out its own delay, counted from the start of the cascade and not from the
    // piece before; sound and fade then start together.
    auto drop = [sound](float delay) {
        return Sequence::create(DelayTime::create(delay), CallFunc::create([sound] { TQUtils::playEffect(sound); }),
                                FadeIn::create(0.2f));
    };
    list.at(0)->runAction(drop(1.0f));
    float t = 1.0f;
    float step = 0.5f;
    for (size_t i = 1; i + 1 < n; ++i) {
        // For the post-its the delays run 1, 2, 2.5, 2.973 and so on. The last gap is 0.5 -
        // decrement * (n - 3): 0.068 for 19 post-its and 0.15 for 10 books. It must stay above 0,
        // or pieces would fall out of order, so a longer pile may need a smaller decrement.
        list.at(i)->runAction(drop(t + 1));
        t = t + step;
        step = static_cast<float>(static_cast<double>(step) - static_cast<double>(decrement));
    }
    list.at(n - 1)->runAction(Sequence::create(drop(t + 1), CallFunc::create([this] {
                                                   textIndex += 2;
                                                   playerSays();
                                               })));
}

// Black, the pile cleared away and the choice back while it is still dark.
void GameScene16::backToChoice(Vector<Sprite*>& list) {
    // The callback runs a second later and needs the list itself, not a copy. That works because
    // callers pass postIts or books, which live as long as the layer; a local list would be gone
    // by then.
    Vector<Sprite*>* pile = &list;
    blackLayer->runAction(Sequence::create(FadeIn::create(1.0f), CallFunc::create([this, pile] {
                                               exampleMenu->setVisible(true);
                                               for (Sprite* sprite : *pile)
                                                   sprite->setOpacity(0);
                                           }),
                                           DelayTime::create(0.3f), FadeOut::create(1.0f)));
}

// The phone replaces the player, and the list glides halfway down and back to show how long it is.
void GameScene16::showPhone() {
    player->setVisible(false);
    phone->setVisible(true);
    // From 11 to 13, past the two failure lines that belong to the piles.
    textIndex += 2;
    playerSays();
    ui::ScrollView* list = prayerList;
    // The glide down starts at 0.3 seconds and takes 1.5, so it ends at 1.8. The way back starts
    // at 2.0, which leaves a short rest halfway and keeps the two scrolls from overlapping.
    prayerList->runAction(Sequence::create(
        DelayTime::create(0.3f), CallFunc::create([list] { list->scrollToPercentVertical(50, 1.5f, true); }),
        DelayTime::create(1.7f), CallFunc::create([list] { list->scrollToPercentVertical(0, 1.0f, true); })));
}

// Acts on the release only, so a press or a drag opens nothing. Every row clicks, but only the
// first prayer, tag 0, opens a popup. Game mode is already on from case 15, so it is not set here
// as it is in openWish.
void GameScene16::touchEvent(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended)
        return;
    TQUtils::playEffect(kClickSound);
    Node* row = dynamic_cast<Node*>(sender);
    if (row && row->getTag() == 0) {
        wishIndex = 0;
        showGooglePopup(kPrayers[0]);
    }
}

void GameScene16::scrollEnable() {
    prayerList->setEnabled(true);
    // The rows were disabled one by one in buildPhone, so enabling the list alone would not make
    // them tappable. A tag without a row gives null and is skipped.
    for (int tag = 0; tag < kPrayerCount; ++tag)
        if (auto* row = dynamic_cast<ui::Widget*>(prayerList->getChildByTag(tag)))
            row->setEnabled(true);
}

void GameScene16::scrollDisable() {
    prayerList->setEnabled(false);
    for (int tag = 0; tag < kPrayerCount; ++tag)
        if (auto* row = dynamic_cast<ui::Widget*>(prayerList->getChildByTag(tag)))
            row->setEnabled(false);
}

// Reached by a tap on the box: for the second and third wishes, and again for the first two after
// a no. It turns game mode on, and either answer turns it off.
void GameScene16::openWish(int wish) {
    TQStage::hideTextBox(this);
    TQStage::gameModeOn(this);
    wishIndex = wish;
    showGooglePopup(kPrayers[wish]);
}

void GameScene16::showGooglePopup(std::string text) {
    // The list goes dead beneath the popup and is not switched on again when the popup closes;
    // from here on, taps on the box bring up the wishes.
    scrollDisable();
    closeWishPopup();

    wishPopup = LayerColor::create(Color4B(0, 0, 0, 190), winSize.width, winSize.height);
    addChild(wishPopup, 50);

    Sprite* background = Sprite::create("images/game16/game16_google_popup_bg.png");
    background->setPosition(winSize.width / 2, winSize.height / 2 + 126);
    wishPopup->addChild(background);

    Label* label = blackLabel(text, 36, TextHAlignment::Center, TextVAlignment::Center);
    // Half the label's height plus 212 keeps the text's lower edge 212 above the popup's bottom: a
    // label 40 high is centred at 232.
    label->setPosition(background->getContentSize().width / 2, label->getContentSize().height / 2 + 212);
    background->addChild(label);

    MenuItemImage* no = MenuItemImage::create("images/game16/game16_google_popup_no_btn_n.png",
                                              "images/game16/game16_google_popup_no_btn_s.png",
                                              [this](Ref* sender) { googleNoCallBack(sender); });
    no->setAnchorPoint(Vec2(0, 0));
    no->setPosition(116, 22);
    MenuItemImage* yes = MenuItemImage::create("images/game16/game16_google_popup_yes_btn_n.png",
                                               "images/game16/game16_google_popup_yes_btn_s.png",
                                               [this](Ref* sender) { googleYesCallBack(sender); });
    yes->setAnchorPoint(Vec2(0, 0));
    yes->setPosition(359, 22);
    Menu* buttons = Menu::create(no, yes);
    buttons->setPosition(0, 0);
    background->addChild(buttons);
}

// The popup is forgotten whenever it goes, so that the next one never reaches for a layer already gone.
void GameScene16::closeWishPopup() {
    if (!wishPopup)
        return;
    wishPopup->removeFromParent(true);
    wishPopup = nullptr;
}

// No to the first two wishes only brings second thoughts: the index steps back so the next tap asks again.
void GameScene16::googleNoCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    closeWishPopup();
    // Game mode must end before the reply, because the script goes on through taps on the text
    // box.
    TQStage::gameModeOff(this);
    switch (wishIndex) {
    case 0:
    case 1:
        playerSays();
        textIndex -= 1;
        break;
    case 2:
        playerSays();
        UserDefault::getInstance()->setBoolForKey("UDKey_GAME_THANOS", false);
        UserDefault::getInstance()->flush();
        break;
    default:
        break;
    }
}

void GameScene16::googleYesCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    closeWishPopup();
    TQStage::gameModeOff(this);
    switch (wishIndex) {
    case 0:
    case 1:
        // Steps over the line of second thoughts: from 16 to 17 for the first wish and from 18 to
        // 19 for the second. The next tap then arrives at 18 or 20 and opens the following wish.
        textIndex += 1;
        playerSays();
        break;
    case 2:
        playerSays();
        UserDefault::getInstance()->setBoolForKey("UDKey_GAME_THANOS", true);
        UserDefault::getInstance()->flush();
        break;
    default:
        break;
    }
}

// A few days later: the caption on black, the ad, and the fade into chapter 17 with the music stopped.
void GameScene16::daysLater() {
    LayerColor* black = blackLayer;
    const Vec2 centre(winSize.width / 2, winSize.height / 2 + 65);
    blackLayer->runAction(Sequence::create(FadeIn::create(1.0f), CallFunc::create([black, centre] {
                                               Label* caption =
                                                   Label::createWithTTF("몇일 후...", kFont, 46, Size::ZERO,
                                                                        TextHAlignment::Center, TextVAlignment::Center);
                                               caption->setTextColor(Color4B(255, 255, 255, 255));
                                               caption->setPosition(centre);
                                               black->addChild(caption);
                                           }),
                                           DelayTime::create(1.5f), CallFunc::create([] {
                                               TQEnvironment::getInstance()->JniShowFullBanner();
                                               TQStage::chapterFade(chapterScene(17));
                                               TQUtils::stopBackgroundMusic();
                                           })));
}
