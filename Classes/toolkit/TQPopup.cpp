/*
 * Draws a two-button dialog over a translucent cover and passes the answer to a delegate. The
 * layer must go through create before show, because show centres the dialog by the window size
 * that init records. Show stores the delegate and tag, builds the picture tree and wires each
 * button to its callback. A callback then plays the click, takes the popup off its parent and
 * reports the stored tag. The delegate is kept as a plain pointer, so it must still exist when a
 * button is pressed.
 */
#include "toolkit/TQPopup.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const char* const kClickSound = "sounds/sound_btn_click.mp3";
const Color4B kBlack(0, 0, 0, 255);
const Color4B kCaptionBlue(0, 122, 255, 255);

MenuItemSprite* makeButton(const char* normal, const char* pressed, MenuItem::Callback callback) {
    return MenuItemSprite::create(Sprite::create(normal), Sprite::create(pressed), std::move(callback));
}

// The caption becomes a child of the button, so it moves and goes away with it. If no label can be
// made, the button stays usable without text.
void addCaption(MenuItemSprite* button, const std::string& text) {
    Label* caption =
        Label::createWithSystemFont(text, "", 30, Size::ZERO, TextHAlignment::Center, TextVAlignment::Center);
    if (!caption)
        return;
    caption->setTextColor(kCaptionBlue);
    caption->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size = button->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    button->addChild(caption);
}

} // namespace

TQPopup* TQPopup::create() {
    return createWithInit<TQPopup>();
}

TQPopup::TQPopup() : delegate(nullptr), tag(0) {}

TQPopup::~TQPopup() = default;

bool TQPopup::init() {
    // An alpha of 190 out of 255 makes the cover about three quarters opaque, so the scene still
    // shows through.
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 190)))
        return false;
    winSize = Director::getInstance()->getWinSize();
    return true;
}

void TQPopup::onEnter() {
    LayerColor::onEnter();
}

void TQPopup::onExit() {
    LayerColor::onExit();
}

void TQPopup::show(std::string title, std::string message, std::string leftText, std::string rightText,
                   TQPopupDelegate* popupDelegate, int popupTag) {
    delegate = popupDelegate;
    tag = popupTag;

    Sprite* background = Sprite::create("images/popup_bg.png");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background);
    const Size bg = background->getContentSize();

    if (Label* titleLabel =
            Label::createWithSystemFont(title, "", 33, Size::ZERO, TextHAlignment::Center, TextVAlignment::Top)) {
        titleLabel->setTextColor(kBlack);
        titleLabel->enableOutline(kBlack, 1);
        // With its anchor at the top centre, the title keeps its upper edge 40 below the
        // background's top, whatever its height.
        titleLabel->setAnchorPoint(Vec2(0.5f, 1.0f));
        titleLabel->setPosition(bg.width / 2, bg.height - 40);
        background->addChild(titleLabel);
    }

    if (Label* messageLabel = Label::createWithSystemFont(message, "", 27, Size(456, 0), TextHAlignment::Center,
                                                          TextVAlignment::Center)) {
        messageLabel->setTextColor(kBlack);
        // The centre anchor makes a longer message grow equally up and down around height 180.
        messageLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        messageLabel->setPosition(bg.width / 2, 180);
        background->addChild(messageLabel);
    }

    MenuItemSprite* left = makeButton("images/popup_btn_left_n.png", "images/popup_btn_left_s.png",
                                      [this](Ref* sender) { leftBtnCallBack(sender); });
    const Size leftSize = left->getContentSize();
    // Half the button's size puts its centre where its edges meet the background's lower left
    // corner: a 300 x 80 button goes to (150, 40).
    left->setPosition(leftSize.width / 2, leftSize.height / 2);

    MenuItemSprite* right = makeButton("images/popup_btn_right_n.png", "images/popup_btn_right_s.png",
                                       [this](Ref* sender) { rightBtnCallBack(sender); });
    const Size rightSize = right->getContentSize();
    right->setPosition(bg.width - rightSize.width / 2, rightSize.height / 2);

    Menu* menu = Menu::create(left, right);
    // At the background's origin the menu adds no offset, so the button positions above count from
    // the background's corner.
    menu->setPosition(0, 0);
    background->addChild(menu);

    addCaption(left, leftText);
    addCaption(right, rightText);
}

// Both answers take the popup off first: removing it may free it, so what the delegate needs is copied out
// beforehand and nothing of the popup is touched afterwards.
void TQPopup::leftBtnCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    TQPopupDelegate* listener = delegate;
    const int answerTag = tag;
    removeFromParent();
    // Without a delegate the popup still closes; the answer just goes nowhere.
    if (listener)
        listener->onTQPopupCancel(answerTag);
}

void TQPopup::rightBtnCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    TQPopupDelegate* listener = delegate;
    const int answerTag = tag;
    removeFromParent();
    if (listener)
        listener->onTQPopupOk(answerTag);
}
