/*
 * Plays the dinner as a tap-driven script. textIndex holds the next line to type, and each tap on
 * the dialogue box first goes to the base, then to a pending bad-answer flag, and then to a switch
 * on the index that types a line, runs a bite, opens the question panel or leaves for chapter 7.
 * One panel serves both questions, and its title's tag tells the answer callbacks which one is up.
 * Good answers type the next listed line. Bad ones type a reply from beside the list and raise a
 * flag, so the following tap plays the consequence and brings the same question back.
 */
#include "chapters/GameScene6.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 6;

// The dinner, in order. Lines 0, 2, 3, 4, 6 and 8 are the grandpa's (right plate), 1, 5 and 7 the player's (left
// plate, his nickname); line 8 names the player.
const char* const kLines[] = {
    /* 0 */ "허허, 음식 맛이 아주 일품이구먼! 자네도 어서 들게나.",
    /* 1 */ "(프랑스 달팽이 요리라니... 솔직히 맛은 없지만) 잘 먹겠습니다, 할아버지! 우웩...",
    /* 2 */ "자네처럼 착한 젊은이는 정말 오랜만에 만나보는구먼.",
    /* 3 */ "십오 년 전쯤에 자네처럼 착한 친구가 하나 있었지... 그 친구가 말이야... 중얼중얼...",
    /* 4 */ "그건 그렇고, 자네는 만약 신이 된다면 무엇을 하고 싶은가?",
    /* 5 */ "(할아버지는 왜 이런 쓸데없는 걸 물어보시는 거지?)",
    /* 6 */ "역시 내 눈이 틀리지 않았어! 자네는 그 친구와 똑같구먼. 그렇다면 일주일 동안 신이 되어 보지 않겠나?",
    /* 7 */ "(이 할아버지... 아무래도 정신이 어떻게 되신 게 분명해...)",
    /* 8 */ "이만 일어나지 %s",
};

// Typed beside the list, leaving the index where it is.
const char* const kScolding = "쯧쯧, 젊은 사람이 생각하는 게 아주 썩어빠졌구먼!";
const char* const kShout = "이놈! 어른이 묻는 말에 병원이라니! 버르장머리 없는 녀석 같으니!";
// The player's own line, typed by startle once the strike is over. The tap that follows it brings
// the second question back.
const char* const kStartled = "허억! 바, 방금 그건 뭐였지? 설마 할아버지가 진짜로...?";

const char* const kFirstTitle = "[선택]\n자네! 신이 된다면 무엇을 하고싶나!?";
const char* const kFirstGood = "1.저는 신이 되면 어려운 사람들을 도우고 싶어요.";
const char* const kFirstBad = "2.신이 되면 나 혼자 부자가되서 사람들을 거느리고 살\n거에요!";
const char* const kSecondTitle = "[선택]\n자네... 일주일간 신이 되어보겠나?";
const char* const kSecondGood = "1.할아버지 기분을 그냥 맞춰주자;\n\"신이요~? 좋아요!\" 라고 하자";
const char* const kSecondBad = "2.할아버지 병원 가보셨어요?";

// The title's tag says which question is up.
const int kFirstQuestion = 0;
const int kSecondQuestion = 1;

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kGrandpaName = "할아버지";
const char* const kGrandpaFace = "images/game6/game6_god1.png";
const char* const kGrandpaAngry = "images/game6/game6_god2.png";
const char* const kMusic = "sounds/sound_bgm_game6.mp3";
const char* const kEatSound = "sounds/sound_eat.mp3";
const char* const kClickSound = "sounds/sound_btn_click.mp3";
const char* const kLightningSound = "sounds/sound_lightning.mp3";
// Above the people and props, which all sit at z 0. The black veil shares this z and covers the
// panel because it is added after it.
const int kPanelZ = 20;

// The question and the answers all stand 38 from the left, inside the dialogue box's frame.
Label* choiceLabel(const std::string& text) {
    Label* label = Label::createWithTTF(text, kFont, 32, Size::ZERO, TextHAlignment::Left, TextVAlignment::Top);
    // Anchored at the top left, so a position names the label's top edge and extra lines grow
    // downwards. That is why a longer first answer needs the second one moved.
    label->setAnchorPoint(Vec2(0, 1));
    TQStage::fitIntoDialogueFrame(label, 38);
    return label;
}

TQMenuItemLabel* answerItem(const std::string& text, float y, const MenuItem::Callback& callback) {
    TQMenuItemLabel* item = TQMenuItemLabel::create(choiceLabel(text), callback);
    item->setNormalColor(Color3B(0, 0, 0));
    item->setSelectColor(Color3B(78, 78, 78));
    item->setAnchorPoint(Vec2(0, 1));
    item->setPosition(38, y);
    return item;
}

// Changes an answer's wording in place, keeping the item, its callback and its position. The
// item's size has to be taken from the label again afterwards, or it would still be that of the
// old text.
void setAnswerText(TQMenuItemLabel* item, const std::string& text) {
    if (Label* label = dynamic_cast<Label*>(item->getLabel()))
        label->setString(text);
    item->updateContentSizeFromLabel();
}

// The table and the bowl shiver: left, right, left, right by two degrees, a tenth of a second each.
FiniteTimeAction* rattle() {
    // Ends at two degrees, not at zero. A caller that wants its prop level again must add a turn
    // to 0, as the bowl's sequence does.
    return Sequence::create(RotateTo::create(0.1f, -2), RotateTo::create(0.1f, 2), RotateTo::create(0.1f, -2),
                            RotateTo::create(0.1f, 2));
}

} // namespace

Scene* GameScene6::createScene() {
    return TQStage::createChapterScene<GameScene6>(kChapter);
}

GameScene6* GameScene6::create() {
    return TQStage::createChapter<GameScene6>();
}

GameScene6::GameScene6()
    : choiceMenu(nullptr), textIndex(0), player(nullptr), eye(nullptr), grandpa(nullptr), table(nullptr), cup1(nullptr),
      cup2(nullptr), bowl(nullptr), choiceTitle(nullptr), answer1(nullptr), answer2(nullptr), isScolded(false),
      isLightning(false), isAfterLightning(false), blackLayer(nullptr), lightning1(nullptr), lightning2(nullptr),
      lightning3(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    // The position in this list is the line number that textIndex and the switch on it count by,
    // so adding or removing a line shifts every case after it. The nickname is filled in here,
    // once.
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
    // Loaded now, so that the advert is ready when the dinner is over.
    TQEnvironment::getInstance()->JniAdmobInterstitialLoad();
}

GameScene6::~GameScene6() = default;

bool GameScene6::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    player = Sprite::create("images/game6/game6_player.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    // With the anchor at the bottom centre, adding half the width puts the picture's left edge at
    // 458. The other props are placed the same way, by their left and bottom edges.
    player->setPosition(player->getContentSize().width / 2 + 458, 474);
    addChild(player, 0);

    eye = Sprite::create("images/game6/game6_player_eye.png");
    eye->setAnchorPoint(Vec2(0, 0));
    eye->setPosition(63, 239);
    // A child of the player, so its position is measured within his picture and it moves along
    // when he jumps.
    player->addChild(eye, 0, 0);

    grandpa = Sprite::create(kGrandpaFace);
    grandpa->setAnchorPoint(Vec2(0.5f, 0));
    grandpa->setPosition(grandpa->getContentSize().width / 2 + 48, 466);
    addChild(grandpa, 0);

    // The table and the bowl rock on their bottom centre, each cup on the corner it hangs from.
    table = Sprite::create("images/game6/game6_table.png");
    table->setAnchorPoint(Vec2(0.5f, 0));
    table->setPosition(table->getContentSize().width / 2 + 230, 452);
    addChild(table, 0);

    cup1 = Sprite::create("images/game6/game6_cup1.png");
    cup1->setAnchorPoint(Vec2(1, 1));
    // These resting places are written out again in grandpaBite and playerBite, which move the
    // cups to absolute points. Change them together, or a cup will come back to a different spot
    // after the bite.
    cup1->setPosition(cup1->getContentSize().width + 254, cup1->getContentSize().height + 655);
    addChild(cup1, 0);

    cup2 = Sprite::create("images/game6/game6_cup2.png");
    cup2->setAnchorPoint(Vec2(0, 1));
    cup2->setPosition(411, cup2->getContentSize().height + 661);
    addChild(cup2, 0);

    bowl = Sprite::create("images/game6/game6_bowl.png");
    bowl->setAnchorPoint(Vec2(0.5f, 0));
    bowl->setPosition(bowl->getContentSize().width / 2 + 326, 656);
    addChild(bowl, 0);

    choiceTitle = choiceLabel(kFirstTitle);
    choiceTitle->setTextColor(Color4B(0, 0, 0, 255));
    choiceTitle->setPosition(38, 376);
    choiceTitle->setVisible(false);
    addChild(choiceTitle, kPanelZ, kFirstQuestion);

    // answer1 is the good answer and answer2 the bad one for both questions. Only their wording
    // changes later, so the callbacks stay bound to the same meaning.
    answer1 = answerItem(kFirstGood, 287, [this](Ref* sender) { exampleCallBack1(sender); });
    answer2 = answerItem(kFirstBad, 230, [this](Ref* sender) { exampleCallBack2(sender); });
    choiceMenu = Menu::create(answer1, answer2);
    choiceMenu->setPosition(0, 0);
    choiceMenu->setVisible(false);
    addChild(choiceMenu, kPanelZ);

    // Over the panel at the same z: a question put again comes back into view as the black fades out.
    blackLayer = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height);
    // Starts fully clear, so the veil is unseen until repeatQuestion fades it in.
    blackLayer->setOpacity(0);
    addChild(blackLayer, kPanelZ);

    lightning1 = Sprite::create("images/game6/game6_lightning1.png");
    lightning1->setAnchorPoint(Vec2(0, 0));
    lightning1->setPosition(159, 931);
    lightning1->setVisible(false);
    addChild(lightning1, 0);

    lightning2 = Sprite::create("images/game6/game6_lightning2.png");
    lightning2->setAnchorPoint(Vec2(0, 0));
    lightning2->setPosition(411, 868);
    lightning2->setVisible(false);
    addChild(lightning2, 0);

    lightning3 = Sprite::create("images/game6/game6_lightning3.png");
    lightning3->setAnchorPoint(Vec2(0, 0));
    lightning3->setPosition(20, 492);
    lightning3->setVisible(false);
    addChild(lightning3, 0);
    return true;
}

void GameScene6::onEnter() {
    TQGameLayer::onEnter();
}

void GameScene6::onEnterTransitionDidFinish() {
    TQGameLayer::onEnterTransitionDidFinish();
    gameStart();
    TQUtils::playBackgroundMusic(kMusic, true);
}

void GameScene6::onExit() {
    TQGameLayer::onExit();
}

void GameScene6::gameStart() {
    grandpa->runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { grandpaBite(); }),
                                        DelayTime::create(2.3f), CallFunc::create([this] { typeGrandpaLine(); })));
}

// The menu is built in init, so this and buttonDisable must not run before that. They switch
// whether it can be pressed, while its visibility is handled separately by showChoice and the
// answer callbacks.
void GameScene6::buttonEnable() {
    TQGameLayer::buttonEnable();
    choiceMenu->setEnabled(true);
}

void GameScene6::buttonDisable() {
    TQGameLayer::buttonDisable();
    choiceMenu->setEnabled(false);
}

// When the base returns true the tap is used up and the script stays where it is. Otherwise the
// flags are tested before the switch, because a bad answer leaves textIndex unchanged and the
// switch alone could not tell that its reply has just been read.
bool GameScene6::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    // A bad answer's reply has been read: its consequence comes before the script moves on.
    if (isScolded) {
        textIndex = 6;
        TQStage::hideTextBox(this);
        repeatQuestion(false);
        return true;
    }
    if (isLightning) {
        // The rude answer takes two taps. The first, after the shout, swaps the flags and starts
        // the strike; the second, after the startled line, finds the other flag and returns to the
        // question. Without the swap the strike would play again.
        isLightning = false;
        isAfterLightning = true;
        lightningStrike();
        return true;
    }
    if (isAfterLightning) {
        textIndex = 8;
        isAfterLightning = false;
        TQStage::hideTextBox(this);
        repeatQuestion(true);
        return true;
    }

    switch (textIndex) {
    case 1:
        TQStage::hideTextBox(this);
        playerBite();
        player->runAction(Sequence::create(DelayTime::create(2.3f), CallFunc::create([this] { typePlayerLine(); })));
        break;
    case 2:
    case 3:
    case 4:
        typeGrandpaLine();
        break;
    case 5:
    case 7:
        typePlayerLine();
        break;
    // No line is typed here. The index waits at 6 until the good answer types that line.
    case 6:
        TQStage::hideTextBox(this);
        showChoice();
        break;
    case 8:
        TQStage::hideTextBox(this);
        showChoice();
        askSecondQuestion();
        break;
    case 9:
        TQStage::hideTextBox(this);
        TQUtils::stopBackgroundMusic();
        TQEnvironment::getInstance()->JniShowFullBanner();
        TQStage::chapterFade(chapterScene(7));
        break;
    default:
        break;
    }
    return true;
}

void GameScene6::exampleCallBack1(Ref*) {
    TQUtils::playEffect(kClickSound);
    choiceTitle->setVisible(false);
    choiceMenu->setVisible(false);
    if (choiceTitle->getTag() == kFirstQuestion) {
        // The tag moves on as soon as the first question is answered well, while the panel is
        // hidden; the new wording follows at case 8. From here both callbacks take their
        // second-question branch.
        choiceTitle->setTag(kSecondQuestion);
        typeGrandpaLine();
        isScolded = false;
    } else {
        typeGrandpaLine();
        isLightning = false;
    }
}

void GameScene6::exampleCallBack2(Ref*) {
    TQUtils::playEffect(kClickSound);
    choiceTitle->setVisible(false);
    choiceMenu->setVisible(false);
    // The angry face stays on through the reply, and through the strike if there is one, until
    // repeatQuestion changes it back behind the black.
    grandpa->setTexture(kGrandpaAngry);
    if (choiceTitle->getTag() == kFirstQuestion) {
        isScolded = true;
        typeGrandpaText(kScolding);
    } else {
        isLightning = true;
        typeGrandpaText(kShout);
    }
}

// Types the listed line at textIndex, and the index then stands at the next one. The false puts
// the name on the right plate, where the player's lines pass true for the left.
void GameScene6::typeGrandpaLine() {
    startText(texts, textIndex, grandpa, kGrandpaName, false, grandpa->getScaleY());
}

void GameScene6::typePlayerLine() {
    startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

// Takes its words directly and does not touch textIndex, so a reply can be given any number of
// times without losing the place in the script.
void GameScene6::typeGrandpaText(const std::string& text) {
    startText(text, grandpa, kGrandpaName, false, grandpa->getScaleY());
}

void GameScene6::typePlayerText(const std::string& text) {
    startText(text, player, TQEnvironment::getInstance()->nickName, true, player->getScaleY());
}

// The grandpa lifts his cup to his mouth, tips it, and puts it back where it stood.
void GameScene6::grandpaBite() {
    const Size size = cup1->getContentSize();
    cup1->runAction(
        Sequence::create(MoveTo::create(1.0f, Vec2(size.width + 107, size.height + 632)), RotateTo::create(0.5f, 25),
                         CallFunc::create([] { TQUtils::playEffect(kEatSound); }), DelayTime::create(0.3f),
                         RotateTo::create(0.5f, 0), MoveTo::create(1.0f, Vec2(size.width + 254, size.height + 655))));
}

// The player's cup makes the same trip the other way round.
void GameScene6::playerBite() {
    const float height = cup2->getContentSize().height;
    cup2->runAction(Sequence::create(MoveTo::create(1.0f, Vec2(561, height + 634)), RotateTo::create(0.5f, -25),
                                     CallFunc::create([] { TQUtils::playEffect(kEatSound); }), DelayTime::create(0.3f),
                                     RotateTo::create(0.5f, 0), MoveTo::create(1.0f, Vec2(411, height + 661))));
}

void GameScene6::showChoice() {
    choiceTitle->setVisible(true);
    choiceMenu->setVisible(true);
}

// The second question takes the first one's place for good; its two-line good answer pushes the bad one down.
void GameScene6::askSecondQuestion() {
    // Needs to run just once: the move is relative, taking the bad answer from 230 to 210, and a
    // second call would push it to 190.
    choiceTitle->setString(kSecondTitle);
    setAnswerText(answer1, kSecondGood);
    setAnswerText(answer2, kSecondBad);
    answer2->setPosition(answer2->getPosition() + Vec2(0, -20));
}

// Through black, back to the question still up, with the grandpa's kind face; after the lightning the music that
// it silenced comes back too.
void GameScene6::repeatQuestion(bool restartMusic) {
    // The face and the panel change at full black, one second in, so the swap is not seen. The
    // black holds until 1.3 seconds and has cleared by 2.3.
    blackLayer->runAction(Sequence::create(FadeIn::create(1.0f), CallFunc::create([this, restartMusic] {
                                               grandpa->setTexture(kGrandpaFace);
                                               showChoice();
                                               if (restartMusic)
                                                   TQUtils::playBackgroundMusic(kMusic, true);
                                           }),
                                           DelayTime::create(0.3f), FadeOut::create(1.0f)));
}

// The sky answers the rude reply: three bolts, the table and the bowl shake, the cups hop, the player's eyes
// dart, and once it is over he jumps in his seat.
void GameScene6::lightningStrike() {
    TQStage::hideTextBox(this);
    TQUtils::stopBackgroundMusic();
    TQUtils::playEffect(kLightningSound);

    // This bolt flashes longest and so carries the cue for what follows: 2.0 seconds of blinking
    // and a 0.5 pause bring startle in at 2.5. The Hide after each blink makes sure that no bolt
    // is left showing.
    lightning3->runAction(Sequence::create(Blink::create(2.0f, 12), Hide::create(), DelayTime::create(0.5f),
                                           CallFunc::create([this] { startle(); })));
    lightning1->runAction(Sequence::create(Blink::create(1.0f, 4), Hide::create()));
    lightning2->runAction(Sequence::create(DelayTime::create(0.5f), Blink::create(1.0f, 4), Hide::create()));

    // The first shiver settles back to level; the second one leaves the table askew.
    table->runAction(Sequence::create(RotateTo::create(0.1f, -2), RotateTo::create(0.1f, 2),
                                      CallFunc::create([this] { rattleCups(); }), RotateTo::create(0.1f, -2),
                                      RotateTo::create(0.1f, 2), RotateTo::create(0.05f, 0), DelayTime::create(0.5f),
                                      rattle()));
    // Starts at 1.1 seconds, while the table's second shiver, from 0.95 to 1.35, is still running,
    // and then settles level.
    bowl->runAction(Sequence::create(DelayTime::create(1.1f), rattle(), RotateTo::create(0.05f, 0)));
    TQStage::eyeJitter(eye, 12);
}

// Called 0.2 seconds into the strike, in the middle of the table's first shiver. The jumps have no
// net travel, so both cups land where they stood; the second starts 0.2 seconds later and hops
// three times to the first one's four.
void GameScene6::rattleCups() {
    cup1->runAction(JumpBy::create(0.4f, Vec2(0, 0), 6, 4));
    cup2->runAction(Sequence::create(DelayTime::create(0.2f), JumpBy::create(0.4f, Vec2(0, 0), 6, 3)));
}

void GameScene6::startle() {
    player->runAction(Sequence::create(JumpBy::create(0.8f, Vec2(0, 0), 20, 2), DelayTime::create(0.1f),
                                       CallFunc::create([this] { typePlayerText(kStartled); })));
}
