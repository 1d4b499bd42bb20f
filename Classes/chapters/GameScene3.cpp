/*
 * Plays the cabin scene as a dialogue moved on by taps, with one round of choosing a seat in the
 * middle. textIndex holds the next line and doubles as the story state: after each line the tap
 * handler switches on it to speak, show the ticket or open the seats. A chosen seat leads through
 * the walk to ticketCheck(), which either leaves the index alone for the happy branch or skips
 * ahead to the passenger's claim. The happy branch ends in chapter 4, the other in a fresh layer
 * of this same scene. Walks, waddles and delayed calls are actions on the sprites, so each next
 * step hangs on the end of a sequence.
 */
#include "chapters/GameScene3.h"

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

const int kChapter = 3;

// The talk aboard. Every line but the announcement (2) and the passenger's claim (8) is the player's, on the left
// plate under his nickname; line 4 carries the ticket's seat.
const char* const kLines[] = {
    /* 0 */ "여기가 비행기 안이구나... 생각했던 것보다 별로 신기하진 않네.",
    /* 1 */ "잘 있어라, 가족들아, 친구들아! 나는 이제 한국을 떠난다. 내가 없는 동안 한국을 잘 부탁해!",
    /* 2 */ "신사 숙녀 여러분, @#$&*!... 승객 여러분께서는 ^&*#@!... 이 비행기는 곧 #@!&*^...",
    /* 3 */ "방금 뭐라고 한 거지? 아무튼 얼른 자리에 앉아야겠다.",
    /* 4 */ "내 자리가 어디더라... 표를 보자. 좌석 번호는... %d번!",
    /* 5 */ "휴, 자리를 금방 찾았네. 비행기 타는 거 별로 어렵지 않잖아? 비행기 탈 땐 신발 벗는 거라던 녀석은 누구야?",
    /* 6 */ "오, 이제 사람들이 하나둘 타기 시작하네.",
    /* 7 */ "여기가 내 자리 맞나...? 누가 이쪽으로 오는 것 같은데...",
    /* 8 */ "헤이 맨~ 거기 내 자리 이에요~ 비켜 주세요, 오케이?",
    /* 9 */ "아, 죄송합니다! 제 자리인 줄 알았어요... 너무 창피해. 표를 다시 잘 확인해 봐야겠다.",
};

const char* const kAnnouncerName = "안내원";
const char* const kPassengerName = "외국인";
const char* const kMusic = "sounds/sound_bgm_game3.mp3";

// The back of the aisle, where both the player and the passenger stand small at the start.
const float kBackScale = 0.5867f;
const float kBackY = 716;
const float kPlayerStartX = 363;
// Left edge of the passenger's unscaled picture; init() adds half its width because he is anchored
// at his bottom centre.
const float kPassengerStartOffsetX = 290;
// The passenger comes all the way to the front of the cabin after the player has sat down on his own seat.
const float kPassengerFrontY = 350;

// A row of the cabin, nearest first: the nearer the row, the lower, larger and higher in the drawing order.
struct Row {
    // Chair positions are bottom-left corners.
    const char* leftChair;
    Vec2 leftChairAt;
    const char* rightChair;
    Vec2 rightChairAt;
    int chairZ;
    // One above the row's own chairs and one below those of the next nearer row: a walker in the
    // middle row has 7, in front of its chairs at 6 and behind the front row's at 8.
    int walkerZ;
    // Where a walker stops level with the row. The player turns sideways here towards his seat,
    // keeping this y; the passenger takes only the y and keeps his own x.
    Vec2 aisle;
    float aisleTime;
    float scale;
    // Swings last 0.8 s each plus 0.2 s to straighten, so the count has to follow the walking
    // time: 6 swings take 5.0 s, matching the middle row's 3.0 s up the aisle and 2.0 s across.
    int playerSwings;
    float passengerTime;
    // Matched to the passenger's 0.5 s fade-in plus passengerTime: in the front row 6 swings last
    // 5.0 s, as do 0.5 s and 4.5 s.
    int passengerSwings;
};

const Row kRows[] = {
    {"images/game3/game3_chair1.png", Vec2(0, 416), "images/game3/game3_chair2.png", Vec2(446, 416), 8, 9,
     Vec2(349, 350), 4.5f, 1.0f, 8, 4.5f, 6},
    {"images/game3/game3_chair3.png", Vec2(42, 539), "images/game3/game3_chair4.png", Vec2(414, 532), 6, 7,
     Vec2(360, 511), 3.0f, 0.8667f, 6, 3.0f, 4},
    {"images/game3/game3_chair5.png", Vec2(112, 669), "images/game3/game3_chair6.png", Vec2(404, 661), 4, 5,
     Vec2(359, 651), 1.5f, 0.6867f, 4, 1.5f, 2},
};

struct Seat {
    const char* image;
    Vec2 at;
    // Where the player's bottom centre ends up, unlike the corner in at, which places the tap
    // area.
    float x;
};

const Seat kSeats[GameScene3::SEAT_COUNT] = {
    {"images/game3/game3_chair_btn1.png", Vec2(5, 415), 56},
    {"images/game3/game3_chair_btn2.png", Vec2(137, 416), 192},
    {"images/game3/game3_chair_btn3.png", Vec2(462, 415), 520},
    {"images/game3/game3_chair_btn4.png", Vec2(591, 415), 649},
    {"images/game3/game3_chair_btn5.png", Vec2(43, 600), 95},
    {"images/game3/game3_chair_btn5.png", Vec2(158, 600), 209},
    {"images/game3/game3_chair_btn5.png", Vec2(438, 594), 488},
    {"images/game3/game3_chair_btn5.png", Vec2(561, 597), 611},
    {"images/game3/game3_chair_btn6.png", Vec2(112, 706), 149},
    {"images/game3/game3_chair_btn6.png", Vec2(204, 706), 240},
    {"images/game3/game3_chair_btn6.png", Vec2(422, 706), 462},
    {"images/game3/game3_chair_btn6.png", Vec2(520, 708), 559},
};

const int kSeatsPerRow = 4;

// Seat n (1 to 12) sits in row (n - 1) / 4 + 1.
const Row& rowOfSeat(int n) {
    // Integer division does the grouping: seats 1 to 4 give index 0, seat 5 gives 1 and seat 12
    // gives 2. A number outside 1 to 12 can read past the table, so callers check isSeat() first.
    return kRows[(n - 1) / kSeatsPerRow];
}

bool isSeat(int n) {
    return n >= 1 && n <= GameScene3::SEAT_COUNT;
}

// The cabin's waddle is gentler than the shared one: k swings of -2 and +2 degrees (0.4 s each), then upright over
// 0.2 s.
void waddle(Node* node, int k) {
    // Turns only the rotation, so it can run beside a move and a scale on the same node.
    FiniteTimeAction* swing = Sequence::create(RotateTo::create(0.4f, -2.0f), RotateTo::create(0.4f, 2.0f));
    node->runAction(Sequence::create(Repeat::create(swing, static_cast<unsigned>(k)), RotateTo::create(0.2f, 0.0f)));
}

} // namespace

Scene* GameScene3::createScene() {
    return TQStage::createChapterScene<GameScene3>(kChapter);
}

GameScene3* GameScene3::create() {
    return TQStage::createChapter<GameScene3>();
}

GameScene3::GameScene3()
    : chairMenu1(nullptr), chairMenu2(nullptr), chairMenu3(nullptr), chairBtn{}, player(nullptr), textIndex(0),
      ticket(nullptr), ticketSeat(0), isSeatedRight(false), isRetryPending(false), passenger(nullptr), chosenSeat(1) {
    TQEnvironment* environment = TQEnvironment::getInstance();
    environment->setCurSceneScreen(kChapter);
    // The pushes must follow the order of kLines, since textIndex and the switch in the tap
    // handler count on texts[i] being line i.
    for (int i = 0; i <= 3; ++i)
        texts.pushBack(StringObject::create(TQStage::withNickName(kLines[i])));
    ticketSeat = TQUtils::getArc4random(SEAT_COUNT, 1);
    texts.pushBack(
        StringObject::create(TQUtils::replaceAll(TQStage::withNickName(kLines[4]), "%d", std::to_string(ticketSeat))));
    for (int i = 5; i <= 9; ++i)
        texts.pushBack(StringObject::create(TQStage::withNickName(kLines[i])));
    // A run after a wrong seat skips the boarding talk and starts at the ticket.
    if (environment->isGameScene3Retry)
        textIndex += 4;
    environment->JniAdmobInterstitialLoad();
}

GameScene3::~GameScene3() = default;

bool GameScene3::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    for (const Row& row : kRows) {
        for (auto [image, at] :
             {std::pair(row.leftChair, row.leftChairAt), std::pair(row.rightChair, row.rightChairAt)}) {
            Sprite* chair = Sprite::create(image);
            chair->setAnchorPoint(Vec2(0, 0));
            chair->setPosition(at);
            addChild(chair, row.chairZ);
        }
    }

    for (int i = 0; i < SEAT_COUNT; ++i) {
        const Seat& seat = kSeats[i];
        chairBtn[i] = MenuItemSprite::create(Sprite::create(seat.image), Sprite::create(seat.image),
                                             [this](Ref* sender) { chairBtnCallBack(sender); });
        chairBtn[i]->setAnchorPoint(Vec2(0, 0));
        chairBtn[i]->setPosition(seat.at);
        // Tags are seat numbers from 1, which leaves 0 free to mean "no seat" in
        // chairBtnCallBack().
        chairBtn[i]->setTag(i + 1);
        // Nothing is drawn over the seats: the chairs themselves are the picture, the items only take the taps.
        chairBtn[i]->setOpacity(0);
    }

    Menu** menus[] = {&chairMenu1, &chairMenu2, &chairMenu3};
    for (int r = 0; r < 3; ++r) {
        // Each menu takes four consecutive items: r = 1 starts at chairBtn[4], which is seat 5.
        MenuItemSprite* const* items = &chairBtn[r * kSeatsPerRow];
        Menu* menu = Menu::create(items[0], items[1], items[2], items[3]);
        menu->setPosition(0, 0);
        addChild(menu, kRows[r].chairZ);
        *menus[r] = menu;
    }

    player = Sprite::create("images/game3/game3_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    player->setPosition(kPlayerStartX, kBackY);
    player->setScale(kBackScale);
    addChild(player, 9);

    ticket = Sprite::create("images/game3/game3_ticket.png");
    ticket->setAnchorPoint(Vec2(0, 0));
    ticket->setPosition(293, 774);
    ticket->setOpacity(0);
    addChild(ticket, 9);

    passenger = Sprite::create("images/game3/game3_man.png");
    passenger->setAnchorPoint(Vec2(0.5f, 0));
    passenger->setPosition(passenger->getContentSize().width / 2 + kPassengerStartOffsetX, kBackY);
    passenger->setScale(kBackScale);
    passenger->setOpacity(0);
    addChild(passenger, 9);

    buttonDisable();
    return true;
}

void GameScene3::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene3::onExit() {
    TQGameLayer::onExit();
}

void GameScene3::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    // Started on every run, the restart's too: the same track simply begins again.
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene3::gameStart() {
    player->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { speakPlayer(); })));
}

// Shows whichever line textIndex points at, so callers set the index first if they want to branch.
// The player's current scale goes along because it changes once he has walked to a row.
void GameScene3::speakPlayer() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene3::buttonEnable() {
    TQGameLayer::buttonEnable();
    chairMenu1->setEnabled(true);
    chairMenu2->setEnabled(true);
    chairMenu3->setEnabled(true);
}

void GameScene3::buttonDisable() {
    TQGameLayer::buttonDisable();
    chairMenu1->setEnabled(false);
    chairMenu2->setEnabled(false);
    chairMenu3->setEnabled(false);
}

void GameScene3::chairBtnCallBack(Ref* sender) {
    // One seat per run: the seats stay off from this tap on.
    buttonDisable();
    TQUtils::playEffect("sounds/sound_chair.mp3");

    Node* item = dynamic_cast<Node*>(sender);
    // A sender that is null or no Node becomes 0 and is turned away below, before it can index
    // kSeats.
    const int n = item ? item->getTag() : 0;
    if (!isSeat(n))
        return;
    const Row& row = rowOfSeat(n);
    // Seat 5 gives (95, 511): its own x with the middle row's aisle y.
    const Vec2 seatAt(kSeats[n - 1].x, row.aisle.y);

    player->setLocalZOrder(row.walkerZ);
    // Up the aisle while growing, across to the seat, then the sound and a short pause before the
    // ticket is checked. For the middle row that is 3.0 + 2.0 + 0.5 = 5.5 s.
    player->runAction(Sequence::create(
        Spawn::create(MoveTo::create(row.aisleTime, row.aisle), ScaleTo::create(row.aisleTime, row.scale)),
        MoveTo::create(2.0f, seatAt), CallFunc::create([] { TQUtils::playEffect("sounds/sound_tree_attack2.mp3"); }),
        DelayTime::create(0.5f), CallFunc::create([this, n] { ticketCheck(n); })));
    waddle(player, row.playerSwings);
}

void GameScene3::ticketCheck(int n) {
    chosenSeat = n;
    TQStage::gameModeOff(this);
    if (n != ticketSeat)
        textIndex += 2;
    speakPlayer();
}

// Brings the passenger to the row of the seat taken by mistake. His line starts only on arrival,
// so textIndex stays at 8 during the walk: 5.5 s for the front row, pauses included.
void GameScene3::passengerClaim() {
    if (!isSeat(chosenSeat))
        return;
    const Row& row = rowOfSeat(chosenSeat);
    passenger->setLocalZOrder(row.walkerZ);
    passenger->runAction(
        Sequence::create(FadeIn::create(0.5f),
                         Spawn::create(MoveTo::create(row.passengerTime, Vec2(passenger->getPositionX(), row.aisle.y)),
                                       ScaleTo::create(row.passengerTime, row.scale)),
                         DelayTime::create(0.5f), CallFunc::create([this] {
                             startText(texts, textIndex, passenger, kPassengerName, false, passenger->getScaleY());
                         })));
    waddle(passenger, row.passengerSwings);
}

// On this branch the passenger has not been seen yet, so he fades in from opacity 0 here. His
// walk, waddle and the timer for the scene change are separate actions running side by side; the
// timer fires at 2.5 s, well before the 7.5 s walk is over.
void GameScene3::ending() {
    TQStage::hideTextBox(this);
    passenger->runAction(Sequence::create(
        FadeIn::create(0.5f), Spawn::create(MoveTo::create(7.0f, Vec2(passenger->getPositionX(), kPassengerFrontY)),
                                            ScaleTo::create(7.0f, 1.0f))));
    waddle(passenger, 6);
    // The cabin music plays on into chapter 4; the passenger is still walking when the fade begins.
    passenger->runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create([] {
                                              TQEnvironment::getInstance()->JniShowFullBanner();
                                              TQStage::chapterFade(chapterScene(4));
                                          })));
}

bool GameScene3::textBgBtnCallBackIsTextShowing(Ref* sender) {
    // The base gets the tap first; when it reports true the story does not move on.
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    // Both flags are tested before the switch because their last lines leave textIndex at 10 or 7,
    // values for which it has no case.
    if (isRetryPending) {
        // Another ticket, another try; the music carries on and the new run starts it again.
        TQEnvironment::getInstance()->isGameScene3Retry = true;
        TQStage::chapterFade(GameScene3::createScene());
        return true;
    }
    if (isSeatedRight) {
        ending();
        return true;
    }

    switch (textIndex) {
    case 1:
    case 3:
        speakPlayer();
        break;
    case 2:
        // The announcer has no figure on stage, hence the null speaker.
        startText(texts, textIndex, static_cast<Sprite*>(nullptr), kAnnouncerName, false, 1.0f);
        break;
    case 4:
        ticket->runAction(FadeIn::create(0.5f));
        speakPlayer();
        break;
    // Reached after the ticket line on a first run and on a retry alike; from here only a seat tap
    // carries the story on.
    case 5:
        ticket->runAction(FadeOut::create(0.3f));
        TQStage::gameModeOn(this);
        TQStage::hideTextBox(this);
        buttonEnable();
        break;
    case 6:
        isSeatedRight = true;
        speakPlayer();
        break;
    case 8:
        TQStage::hideTextBox(this);
        passengerClaim();
        break;
    case 9:
        // Set as the apology begins, so the tap after it restarts the scene.
        isRetryPending = true;
        speakPlayer();
        break;
    default:
        break;
    }
    return true;
}
