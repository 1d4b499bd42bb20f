/*
 * Runs a chapter's dialogue as a cycle: a startText form picks the line, starts the typing sound
 * and the speaker's pulse, and hands over to beginLine, which clears the label and schedules
 * textTick every 0.1 s. Typing ends in stopTextShowing, reached from the tick that finds no bytes
 * left or from a tap on the box in mid-line; it shows the whole line and brings box and arrow back
 * 0.3 s later. curText, textPos and the speaker pointers carry the state between these steps. init
 * has to succeed first, since it creates the nodes they use.
 */
#include "toolkit/TQGameLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const char* const kFont = "fonts/BMJUA_ttf.ttf";
const char* const kKeyboardSound = "sounds/sound_keyboard.mp3";
const char* const kClickSound = "sounds/sound_btn_click.mp3";
const char* const kLeftPlate = "images/game/game_text_name_bg1.png";
const char* const kRightPlate = "images/game/game_text_name_bg2.png";
// beginLine schedules under this key and stopTextShowing unschedules by it, so both must use the
// same one or the typing clock would keep running.
const char* const kTickKey = "textTick";
// Counted from the bottom of the layer, because the plate is a child of the layer and not of the
// box.
const float kPlateY = 385.0f;

// The arrow's delayed "take taps again" step carries this tag, so that a tap or hiding the box can call it off
// while leaving the arrow's blink alone.
const int kPendingEnableTag = 0x7e57;

const Color4B kBlack(0, 0, 0, 255);

} // namespace

// A null speaker pointer means that nobody is pulsing, which is what stopTextShowing tests; the
// node pointers stay null until init fills them.
TQGameLayer::TQGameLayer()
    : textMenu(nullptr), textNext(nullptr), textLabel(nullptr), textBgBtn(nullptr), textPos(0), isTextShowing(false),
      speakerSprite(nullptr), speakerNode(nullptr), textNameBg(nullptr), gameModeLabel(nullptr), speakerScale(1.0f),
      textSoundId(0) {}

TQGameLayer::~TQGameLayer() = default;

bool TQGameLayer::init() {
    if (!Layer::init())
        return false;
    winSize = Director::getInstance()->getWinSize();

    Sprite* adStrip = Sprite::create("images/game/game_ad_bg.png");
    adStrip->setAnchorPoint(Vec2(0, 0));
    adStrip->setPosition(0, 0);
    addChild(adStrip, 10);

    // The tap goes through the virtual method, so a chapter's override receives it; the returned
    // bool is dropped here.
    textBgBtn = MenuItemSprite::create(Sprite::create("images/game/game_text_bg.png"),
                                       Sprite::create("images/game/game_text_bg.png"),
                                       [this](Ref* sender) { textBgBtnCallBackIsTextShowing(sender); });
    textBgBtn->setAnchorPoint(Vec2(0, 0));
    textBgBtn->setPosition(0, adStrip->getContentSize().height);
    // Taps stay off until the first line has been up for 0.3 s, when the delayed step of beginLine
    // turns them on.
    textBgBtn->setEnabled(false);
    textMenu = Menu::create(textBgBtn);
    textMenu->setPosition(0, 0);
    addChild(textMenu, 10);

    // Children of the box are placed in its own coordinates, so the line and the mode label are
    // both centred from its size, 6 units below the middle.
    const Size box = textBgBtn->getContentSize();
    const Vec2 textCentre(box.width / 2, box.height / 2 - 6);

    textNext = Sprite::create("images/game/game_text_next.png");
    textNext->setAnchorPoint(Vec2(0, 0));
    textNext->setPosition(644, 26);
    textNext->setOpacity(0);
    textNext->setVisible(false);
    textBgBtn->addChild(textNext);

    textLabel = Label::createWithTTF("", kFont, 34, Size(638, 194), TextHAlignment::Left, TextVAlignment::Center);
    textLabel->setTextColor(kBlack);
    textLabel->setPosition(textCentre);
    textLabel->setVisible(false);
    textBgBtn->addChild(textLabel);

    textNameBg = Sprite::create(kLeftPlate);
    textNameBg->setAnchorPoint(Vec2(0, 0));
    textNameBg->setPosition(8, kPlateY);
    textNameBg->setVisible(false);
    addChild(textNameBg, 10);

    Label* name = Label::createWithTTF(TQEnvironment::getInstance()->nickName, kFont, 36, Size::ZERO,
                                       TextHAlignment::Center, TextVAlignment::Center);
    name->setTextColor(kBlack);
    name->setPosition(textNameBg->getContentSize().width / 2, textNameBg->getContentSize().height / 2);
    // The last argument is the tag 0 by which showNamePlate finds this label again to change the
    // name.
    textNameBg->addChild(name, 0, 0);

    gameModeLabel =
        Label::createWithTTF("게임 모드", kFont, 50, Size::ZERO, TextHAlignment::Center, TextVAlignment::Center);
    gameModeLabel->setTextColor(kBlack);
    gameModeLabel->setPosition(textCentre);
    gameModeLabel->setVisible(false);
    textBgBtn->addChild(gameModeLabel);
    return true;
}

void TQGameLayer::onEnter() {
    Layer::onEnter();

    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // The saved chapter only ever rises: replaying an early chapter keeps the player's furthest one.
    UserDefault* store = UserDefault::getInstance();
    // The current screen code is taken as the chapter number, so a chapter must have set its own
    // before it enters. With 5 saved, entering chapter 3 writes nothing and entering chapter 6
    // stores 6.
    const int reached = TQEnvironment::getInstance()->getCurSceneScreen();
    if (store->getIntegerForKey("UDKey_GAME_STAGE", 1) < reached) {
        store->setIntegerForKey("UDKey_GAME_STAGE", reached);
        store->flush();
    }
}

void TQGameLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
}

void TQGameLayer::onExit() {
    Layer::onExit();
}

// Only the release acts, so one press of the key is one trip to the menu.
void TQGameLayer::onKeyReleased(KeyCode keyCode, Event*) {
    if (keyCode == KeyCode::Back)
        TQEnvironment::getInstance()->backPressed();
}

void TQGameLayer::buttonEnable() {
    textMenu->setEnabled(true);
}

// Chapter 3 freezes its seats with this yet still reads its lines by tapping the box, so the box's menu stays on.
void TQGameLayer::buttonDisable() {
    textMenu->setEnabled(true);
}

bool TQGameLayer::textBgBtnCallBackIsTextShowing(Ref*) {
    TQUtils::stopEffect(textSoundId);
    TQUtils::playEffect(kClickSound);
    textBgBtn->setEnabled(false);
    // Drops the 0.3 s wait started by beginLine, which could otherwise switch the box on again
    // just after this tap switched it off.
    textBgBtn->stopAllActions();
    // A line that ended by itself a moment ago still has the box's return pending; the tap has used it up, and
    // a box the chapter hides next must not come back by itself.
    textNext->stopActionByTag(kPendingEnableTag);
    if (isTextShowing) {
        // This queues a new delayed return of the box, so it has to come after the pending one was
        // removed above; the other way round the new one would be cancelled and the box would stay
        // off.
        stopTextShowing();
        return true;
    }
    return false;
}

void TQGameLayer::startText(Vector<StringObject*>& texts, int& textIndex, Sprite* speaker, std::string name,
                            bool isLeft, float scale) {
    // A bad index leaves everything as it was: no sound, no pulse, and textIndex is not advanced.
    // With 4 lines, 0 to 3 are accepted and 4 is refused. The negative test comes first because
    // the cast would turn -1 into a huge number.
    if (textIndex < 0 || static_cast<size_t>(textIndex) >= texts.size()) {
        logf("startText: line %d of a script of %zu lines does not exist", textIndex, texts.size());
        return;
    }
    const std::string line = texts.at(static_cast<size_t>(textIndex))->getString();
    textSoundId = TQUtils::playEffect(kKeyboardSound);
    speakerSprite = speaker;
    // A line without a speaker is still typed; only the pulse is left out. With a scale of 0.8 the
    // pulse swings between 0.85 and 0.75.
    if (speaker) {
        pulse(speaker, static_cast<float>(static_cast<double>(scale) + 0.05),
              static_cast<float>(static_cast<double>(scale) - 0.05));
    }
    ++textIndex;
    beginLine(line, scale, name, isLeft);
}

void TQGameLayer::startText(Vector<StringObject*>& texts, int& textIndex, std::string name, bool isLeft,
                            Node* speaker) {
    if (textIndex < 0 || static_cast<size_t>(textIndex) >= texts.size()) {
        logf("startText: line %d of a script of %zu lines does not exist", textIndex, texts.size());
        return;
    }
    const std::string line = texts.at(static_cast<size_t>(textIndex))->getString();
    textSoundId = TQUtils::playEffect(kKeyboardSound);
    // Kept apart from speakerSprite because this form takes any node; stopTextShowing settles
    // whichever of the two is set. The rest scale is fixed at 1.0 here.
    speakerNode = speaker;
    if (speaker)
        pulse(speaker, 1.05f, 0.95f);
    ++textIndex;
    beginLine(line, 1.0f, name, isLeft);
}

void TQGameLayer::startText(std::string text, Sprite* speaker, std::string name, bool isLeft, float scale) {
    textSoundId = TQUtils::playEffect(kKeyboardSound);
    speakerSprite = speaker;
    if (speaker) {
        pulse(speaker, static_cast<float>(static_cast<double>(scale) + 0.05),
              static_cast<float>(static_cast<double>(scale) - 0.05));
    }
    beginLine(text, scale, name, isLeft);
}

void TQGameLayer::pulse(Node* speaker, float upScale, float downScale) {
    // The horizontal scale is passed back unchanged, so only the height moves. One swing up and
    // down takes 0.6 s and repeats until stopTextShowing stops it.
    const float sx = speaker->getScaleX();
    speaker->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, sx, upScale), ScaleTo::create(0.3f, sx, downScale))));
}

// The steps every form shares once the speaker pulses: an empty label, the arrow away, the box deaf for its first
// 0.3 s, the typing clock and the name plate.
void TQGameLayer::beginLine(const std::string& line, float restScale, const std::string& name, bool isLeft) {
    textPos = 0;
    textLabel->setString("");
    textLabel->setVisible(true);

    textNext->stopAllActions();
    textNext->setOpacity(0);
    textNext->setVisible(false);

    isTextShowing = true;
    speakerScale = restScale;

    // Clearing the box's actions first leaves a single wait running when lines follow each other
    // quickly. Nothing here switches the box off; that is expected from init or from the tap that
    // led to this line.
    textBgBtn->stopAllActions();
    MenuItemSprite* box = textBgBtn;
    textBgBtn->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([box] { box->setEnabled(true); })));

    curText = line;
    schedule([this](float dt) { textTick(dt); }, 0.1f, kTickKey);
    showNamePlate(name, isLeft);
}

// The texture goes on before the plate is placed, so the right-hand plate is measured with the image it shows.
void TQGameLayer::showNamePlate(const std::string& name, bool isLeft) {
    if (isLeft) {
        textNameBg->setTexture(kLeftPlate);
        textNameBg->setPosition(8, kPlateY);
    } else {
        textNameBg->setTexture(kRightPlate);
        // Leaves a margin of 8 on the right to match the left side: in a window 720 wide, a plate
        // 200 wide starts at 512.
        textNameBg->setPosition(winSize.width - textNameBg->getContentSize().width - 8, kPlateY);
    }
    textNameBg->setVisible(true);
    if (Label* label = dynamic_cast<Label*>(textNameBg->getChildByTag(0)))
        label->setString(name);
}

void TQGameLayer::textTick(float) {
    // The end is noticed one tick after the last character, so a line of five characters finishes
    // on the sixth tick, and an empty line on the first.
    if (static_cast<size_t>(textPos) >= curText.size()) {
        stopTextShowing();
        return;
    }
    // A character a tick; a malformed sequence comes as one, as it stands in the line.
    const size_t start = static_cast<size_t>(textPos);
    // textPos counts bytes, not characters: "게" takes three bytes in UTF-8, so it moves from 0 to
    // 3 and the label never receives part of a character.
    const size_t length = decodeUtf8(curText, start).length;
    textPos = static_cast<int>(start + length);
    textLabel->setString(textLabel->getString() + curText.substr(start, length));
}

void TQGameLayer::stopTextShowing() {
    TQUtils::stopEffect(textSoundId);
    unschedule(kTickKey);
    if (speakerSprite) {
        // The pulse repeats forever and would work against the return to rest scale, so it is
        // stopped first. This also ends whatever other actions the speaker was running.
        speakerSprite->stopAllActions();
        speakerSprite->runAction(ScaleTo::create(0.3f, speakerScale));
        // Forgotten once settled, so a later call does not touch a speaker the chapter may have
        // removed.
        speakerSprite = nullptr;
    }
    if (speakerNode) {
        speakerNode->stopAllActions();
        speakerNode->runAction(ScaleTo::create(0.3f, speakerScale));
        speakerNode = nullptr;
    }
    isTextShowing = false;
    // Completes the text when a tap cut the typing short; after a natural end the label already
    // holds it.
    textLabel->setString(curText);

    MenuItemSprite* box = textBgBtn;
    Sprite* arrow = textNext;
    Action* pending = Sequence::create(
        DelayTime::create(0.3f), CallFunc::create([box, arrow] {
            // Removes a wait of beginLine that may still be running when a very short line has
            // ended, before the box is turned on here.
            box->stopAllActions();
            box->setEnabled(true);
            arrow->setVisible(true);
            // The blink starts from the zero opacity set by beginLine and takes 1.4 s a round,
            // going on until the next line clears it.
            arrow->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1.0f), FadeOut::create(0.4f))));
        }));
    pending->setTag(kPendingEnableTag);
    textNext->runAction(pending);
}
