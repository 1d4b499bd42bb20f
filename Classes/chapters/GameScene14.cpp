#include "chapters/GameScene14.h"

#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 14;

const char* const kFriendName = "친구";
const char* const kMusic = "sounds/sound_bgm_game14.mp3";

// The friend speaks lines 0, 8, 10, 12, 14 and 17; every other line is the player's. No line carries the
// nickname, and the symbols of lines 1 and 3 stand as written.
const char* const kLines[] = {
    /* 0 */ "야, 저 차 뭐야? 너 혹시 로또라도 당첨된 거야?",
    /* 1 */ "이건 너한테만 말하는 건데... 사실 나 갑자기 #$@&*!!가 됐어.",
    /* 2 */ "(어? 왜 목소리가 안 나오지?)",
    /* 3 */ "다시 말할게. 나 사실 @#*&$!!가 됐다니까!",
    /* 4 */ "(왜 내가 신이 됐다는 말을 못 하는 거지?)",
    /* 5 */ "시... 신... 신발! 신발이라고!",
    /* 6 */ "아니, 시... 시... 이장! 아니, 시장!",
    /* 7 */ "시... 이... 이발! 헉... 헉... 시바...!",
    /* 8 */ "야, 갑자기 웬 욕이야?",
    /* 9 */ "아, 아니! 신발이라고 했어. 네 신발 멋있다고!",
    /* 10 */ "어... 고마워. (얘 왜 이래?) 아무튼 네 차 진짜 부럽다.",
    /* 11 */ "아무튼 우리 진짜 오랜만이다.",
    /* 12 */ "그러게, 앞으로 자주 좀 보자. 근데 너 유럽 간다고 하지 않았어? 왜 벌써 돌아왔어?",
    /* 13 */ "일이 좀 생겨서... (말하고 싶은데 말이 안 나오네.)",
    /* 14 */ "무슨 일인데? 아, 그건 그렇고 너 요즘 Quillomar 앱 해 봤어? 그거 진짜 재밌더라.",
    /* 15 */ "뭐? 방금 뭐라고 했어? (아까부터 이 목소리는 대체 어디서 들리는 거지?)",
    /* 16 */ "이게 무슨 소리야? 뭐냐고!",
    /* 17 */ "얘 왜 이래? 아까부터 계속 이상하네.",
    /* 18 */ "(내가 헛것을 듣는 건가?) 미안, 너무 어지러워서 먼저 집에 갈게. 다음에 또 보자.",
};

// The prayers that pop up around the player, in the order they appear: the picture, the corner they grow out
// of (their bottom-left corner stays at x, y either way), when they pop after the tap, and how far the player's
// eye darts towards some of them.
struct Bubble {
    int image;
    bool growsFromRight;
    float x;
    float y;
    float delay;
    bool glances;
    Vec2 glance;
};

const Bubble kBubbles[] = {
    // The first three, after the friend asks about the app.
    {1, true, 432, 1079, 0.5f, true, Vec2(5, 5)},
    {2, false, 0, 1079, 2.0f, true, Vec2(-3, 5)},
    {3, false, 0, 932, 3.0f, false, Vec2()},
    // The rush: ever closer together, the last only 0.025 s after the one before.
    {4, true, 432, 906, 1.0f, true, Vec2(5, 5)},
    {5, false, 0, 835, 2.0f, true, Vec2(-3, 5)},
    {6, false, 171, 1033, 2.8f, false, Vec2()},
    {7, false, 185, 848, 3.5f, true, Vec2(0, 5)},
    {8, true, 279, 1086, 4.1f, false, Vec2()},
    {8, true, 531, 774, 4.6f, false, Vec2()},
    {1, true, 0, 662, 5.0f, false, Vec2()},
    {4, true, 304, 720, 5.3f, false, Vec2()},
    {4, true, -22, 315, 5.5f, false, Vec2()},
    {2, false, 265, 573, 5.65f, false, Vec2()},
    {6, false, 242, 470, 5.75f, false, Vec2()},
    {3, false, 260, 342, 5.8f, false, Vec2()},
    {7, false, 432, 372, 5.825f, false, Vec2()},
};
const int kLastOfFirstBubbles = 2;
const int kLastBubble = 15;

// Where a node must stand for its bottom-left corner to lie at (x, y), whatever its anchor.
Vec2 cornerAt(const Node* node, float x, float y) {
    const Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorPoint();
    return Vec2(x + anchor.x * size.width, y + anchor.y * size.height);
}

Sprite* placed(const std::string& path, const Vec2& anchor, float x, float y) {
    Sprite* sprite = Sprite::create(path);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(cornerAt(sprite, x, y));
    return sprite;
}

} // namespace

Scene* GameScene14::createScene() {
    return TQStage::createChapterScene<GameScene14>(kChapter);
}

GameScene14* GameScene14::create() {
    return TQStage::createChapter<GameScene14>();
}

GameScene14::GameScene14()
    : menu(nullptr), textIndex(0), player(nullptr), eye(nullptr), cup1(nullptr), cup2(nullptr), friendSprite(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(line));
}

GameScene14::~GameScene14() = default;

bool GameScene14::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    // The player is the same man as in the frozen room.
    player = placed("images/game11/game11_player.png", Vec2(0.5f, 0), 27, 481);
    addChild(player, 3);
    eye = placed("images/game11/game11_player_eye.png", Vec2(0, 0), 69, 265);
    player->addChild(eye, 0, 0);

    friendSprite = placed("images/game14/game14_man.png", Vec2(0.5f, 0), 505, 486);
    addChild(friendSprite, 3);

    // Each cup hangs from the corner its drinker lifts it by, so that it tips about that corner.
    cup1 = placed("images/game14/game14_cup1.png", Vec2(1, 1), 244, 704);
    addChild(cup1, 3);
    cup2 = placed("images/game14/game14_cup2.png", Vec2(0, 1), 458, 673);
    addChild(cup2, 3);

    for (const Bubble& bubble : kBubbles)
        addBubble(bubble.image, bubble.growsFromRight, bubble.x, bubble.y);
    return true;
}

void GameScene14::addBubble(int image, bool growsFromRight, float x, float y) {
    Sprite* bubble = placed("images/game14/game14_talk" + std::to_string(image) + ".png",
                            growsFromRight ? Vec2(1, 0) : Vec2(0, 0), x, y);
    bubble->setScale(0);
    addChild(bubble, 2);
    bubbles.pushBack(bubble);
}

void GameScene14::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene14::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene14::onExit() {
    TQGameLayer::onExit();
}

void GameScene14::gameStart() {
    friendSprite->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { friendSays(); })));
}

void GameScene14::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene14::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene14::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 11:
    case 18:
        playerSays();
        break;
    case 8:
    case 10:
    case 14:
    case 17:
        friendSays();
        break;
    case 12:
        TQStage::hideTextBox(this);
        drink(cup1, Vec2(81, 665), 25, [this] { friendSays(); });
        break;
    case 13:
        TQStage::hideTextBox(this);
        drink(cup2, Vec2(627, 670), -25, [this] { playerSays(); });
        break;
    case 15:
        TQStage::hideTextBox(this);
        popBubbles(0, kLastOfFirstBubbles);
        break;
    case 16:
        TQStage::hideTextBox(this);
        popBubbles(kLastOfFirstBubbles + 1, kLastBubble);
        break;
    case 19:
        TQStage::hideTextBox(this);
        dizzyLeave();
        break;
    default:
        break;
    }
    return true;
}

void GameScene14::playerSays() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

void GameScene14::friendSays() {
    startText(texts, textIndex, friendSprite, kFriendName, false, 1.0f);
}

// A sip takes 3.3 s: up to the lips, tipped, a gulp, a moment, upright and back down. Put back, the cup stays
// behind the bubbles and the two of them.
void GameScene14::drink(Sprite* cup, const Vec2& sipCorner, float tilt, const std::function<void()>& then) {
    const Vec2 home = cup->getPosition();
    cup->runAction(
        Sequence::create(MoveTo::create(1.0f, cornerAt(cup, sipCorner.x, sipCorner.y)), RotateTo::create(0.5f, tilt),
                         CallFunc::create([] { TQUtils::playEffect("sounds/sound_eat.mp3"); }), DelayTime::create(0.3f),
                         RotateTo::create(0.5f, 0), MoveTo::create(1.0f, home), CallFunc::create([cup, then] {
                             cup->setLocalZOrder(1);
                             then();
                         })));
}

// Every bubble of the run keeps its own clock from the tap; half a second after the last has grown, the player
// speaks.
void GameScene14::popBubbles(int first, int last) {
    for (int i = first; i <= last; ++i) {
        Vector<FiniteTimeAction*> steps;
        steps.pushBack(DelayTime::create(kBubbles[i].delay));
        steps.pushBack(CallFunc::create([this, i] { popBubble(i); }));
        steps.pushBack(ScaleTo::create(0.2f, 1.0f));
        if (i == last) {
            steps.pushBack(DelayTime::create(0.5f));
            steps.pushBack(CallFunc::create([this] { playerSays(); }));
        }
        bubbles.at(static_cast<size_t>(i))->runAction(Sequence::createWithVector(steps));
    }
}

void GameScene14::popBubble(int bubble) {
    if (kBubbles[bubble].glances)
        glance(kBubbles[bubble].glance);
    TQUtils::playEffect("sounds/sound_show_talk.wav");
}

// A quick look towards a voice; each look undoes its own move, so looks that overlap still bring the eye home.
void GameScene14::glance(const Vec2& by) {
    eye->runAction(
        Sequence::create(MoveBy::create(0.2f, by), DelayTime::create(1.0f), MoveBy::create(0.2f, Vec2(-by.x, -by.y))));
}

// His eyes swim, and as soon as they settle the street of the next chapter fades in; the café's music plays on.
void GameScene14::dizzyLeave() {
    auto* jitter = dynamic_cast<FiniteTimeAction*>(TQStage::eyeJitter(eye, 4));
    const float settled = jitter ? jitter->getDuration() : 0.85f;
    eye->runAction(
        Sequence::create(DelayTime::create(settled), CallFunc::create([] { TQStage::chapterFade(chapterScene(15)); })));
}
