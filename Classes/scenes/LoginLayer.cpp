/*
 * Puts the nickname panel together and carries the typed name from the field to the store. The
 * environment's nickName is the working copy: init() fills it from the store, each edit overwrites
 * it, and the confirm button reads it rather than the field. Both endings, startBtnCallBack() and
 * cancelBtn(), first take the panel off its parent and then tell the delegate, so the owner has
 * only its pointer left to drop.
 */
#include "scenes/LoginLayer.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const char* const kNickNameKey = "UDKey_Main_NICKNAME";
const char* const kClickSound = "sounds/sound_btn_click.mp3";

} // namespace

// Steps through the text by the byte length of each decoded character, so the cut falls between
// characters. With "a가b" and count 2 the position goes 0, 1, 4 and the first 4 bytes are returned.
// A shorter text comes back whole, and a count of zero or less gives an empty string.
std::string LoginLayer::cutToCharacters(const std::string& text, int count) {
    // A broken sequence counts as one character and is never cut inside.
    size_t pos = 0;
    for (int n = 0; n < count && pos < text.size(); ++n)
        pos += decodeUtf8(text, pos).length;
    return text.substr(0, pos);
}

LoginLayer* LoginLayer::create() {
    return createWithInit<LoginLayer>();
}

LoginLayer::LoginLayer() : editBox(nullptr), delegate(nullptr), btnMenu(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_LOGIN);
}

LoginLayer::~LoginLayer() {
    // The field holds a plain pointer to this layer and may outlive it if something else retains
    // it, so the link is cut here. The field is null when init() failed before making it.
    if (editBox)
        editBox->setDelegate(nullptr);
}

bool LoginLayer::init() {
    if (!Layer::init())
        return false;
    winSize = Director::getInstance()->getWinSize();

    addChild(LayerColor::create(Color4B(0, 0, 0, 190)));

    Sprite* panel = Sprite::create("images/main/main_login_bg.png");
    panel->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(panel);

    // Every chapter puts the nickname into its lines and on the name plate, which hold seven characters; a
    // longer one left in the store by anything else is cut here.
    TQEnvironment* environment = TQEnvironment::getInstance();
    // Must precede setText() below, which shows this value. It also lets a returning player
    // confirm without touching the field, as startBtnCallBack() reads nickName only.
    environment->nickName =
        cutToCharacters(UserDefault::getInstance()->getStringForKey(kNickNameKey, ""), kMaxNickNameLength);

    editBox = ui::EditBox::create(Size(362, 54), "images/main/main_login_nickname_bg.png");
    editBox->setAnchorPoint(Vec2(0, 0));
    editBox->setPosition(91, 156);
    editBox->setFontColor(Color3B::BLACK);
    editBox->setFontSize(32);
    editBox->setPlaceHolder("입력");
    editBox->setPlaceholderFontColor(Color3B::GRAY);
    editBox->setPlaceholderFontSize(30);
    editBox->setMaxLength(kMaxNickNameLength);
    editBox->setInputMode(ui::EditBox::InputMode::SingleLine);
    editBox->setInputFlag(ui::EditBox::InputFlag::Sensitive);
    editBox->setReturnType(ui::EditBox::ReturnType::Done);
    editBox->setText(environment->nickName);
    editBox->setDelegate(this);
    panel->addChild(editBox);

    MenuItemSprite* confirm = MenuItemSprite::create(Sprite::create("images/main/main_login_btn_n.png"),
                                                     Sprite::create("images/main/main_login_btn_s.png"),
                                                     [this](Ref* sender) { startBtnCallBack(sender); });
    confirm->setAnchorPoint(Vec2(0.5f, 0));
    confirm->setPosition(panel->getContentSize().width / 2, 57);
    btnMenu = Menu::create(confirm);
    btnMenu->setPosition(0, 0);
    panel->addChild(btnMenu);
    return true;
}

void LoginLayer::onEnter() {
    Layer::onEnter();
}

void LoginLayer::onExit() {
    Layer::onExit();
}

void LoginLayer::buttonEnable() {
    btnMenu->setEnabled(true);
}

void LoginLayer::buttonDisable() {
    btnMenu->setEnabled(false);
}

void LoginLayer::editBoxEditingDidBegin(ui::EditBox*) {}

void LoginLayer::editBoxEditingDidEnd(ui::EditBox*) {}

void LoginLayer::editBoxTextChanged(ui::EditBox*, const std::string& text) {
    // Taken over as it comes, with no cut: the length limit here rests on the field's
    // setMaxLength().
    TQEnvironment::getInstance()->nickName = text;
}

void LoginLayer::editBoxReturn(ui::EditBox*) {}

void LoginLayer::startBtnCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    const std::string& nickName = TQEnvironment::getInstance()->nickName;
    if (nickName.empty()) {
        TQUtils::showToast("닉네임을 입력하세요.", TOAST_BOTTOM);
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey(kNickNameKey, nickName);
    // Written out before the report, because the listener may leave the scene at once.
    store->flush();

    // Taking the panel off may free it; it stays alive until the menu has heard of the nickname.
    RefGuard<LoginLayer> keep(this);
    LoginLayerDelegate* listener = delegate;
    // The removal comes before the report, so a listener is free to open something else or replace
    // the scene without this panel in the way.
    removeFromParent();
    if (listener)
        listener->onLoginLayerSuccess();
}

// Neither the store nor nickName is put back: edits made before the cancel stay in the environment
// for this run, while the store keeps the last confirmed name.
void LoginLayer::cancelBtn() {
    RefGuard<LoginLayer> keep(this);
    LoginLayerDelegate* listener = delegate;
    removeFromParent();
    if (listener)
        listener->onLoginLayerCancel();
}
