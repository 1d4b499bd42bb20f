/*
 * Runs the launch overlays in one direction: start raises the alerts and builds the full-screen
 * picture, a touch or the close button leads through isMTPopup to the dialog, and either dialog
 * button ends in close. A step with nothing to show goes straight to close, so the delegate still
 * hears the end. The flags dialogStepTaken and closed only go from false to true, which keeps
 * repeated input from running a step twice. UserDefault carries the rotation from launch to launch
 * and the shown package name from picture to dialog. Links from the service pass the StoreLinks
 * checks before the host gets them.
 */
#include "scenes/Start.h"

#include <cstdio>
#include <optional>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "service/AppsADSInfo.h"
#include "service/StartInfo.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const char* const kClickSound = "sounds/sound_btn_click.mp3";
const char* const kKeyFirst = "UDKey_MainPopup_FirstPKName";
const char* const kKeyCount = "UDKey_MainPopup_CNT";
// Written by the full-screen step and read by the dialog step, which clears it once the dialog is
// built.
const char* const kKeyCurrent = "UDKey_MainPopup_CurPKName";
// The dialog keeps its own pair of keys, so the two lists rotate independently of each other.
const char* const kKeyFirst2 = "UDKey_MainPopup_FirstPKName2";
const char* const kKeyCount2 = "UDKey_MainPopup_CNT2";

const Color4B kCaptionColor(0, 122, 255, 255);
const Color4B kBlackText(0, 0, 0, 255);

// Schemes whose links would reach the device's own files or run code in whatever opens them.
const char* const kRefusedSchemes[] = {"file", "content",    "javascript", "data",
                                       "blob", "filesystem", "intent",     "android-app"};

// The cast matters where char is signed: a UTF-8 byte such as 0xea would be negative there, pass
// the <= 0x20 test and count as a control character.
bool isSpaceOrControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The link with the control characters and spaces removed from both ends, as a browser reads it.
std::string trimmed(const std::string& link) {
    size_t begin = 0;
    size_t end = link.size();
    while (begin < end && isSpaceOrControl(link[begin]))
        ++begin;
    while (end > begin && isSpaceOrControl(link[end - 1]))
        --end;
    return link.substr(begin, end - begin);
}

// Why the host must not be handed link (already trimmed), or null when it may.
const char* refusal(const std::string& link) {
    for (char c : link)
        if (isSpaceOrControl(c))
            return "spaces or control characters"; // a browser drops some inside a link: "java\nscript:"
    size_t colon = 0;
    while (colon < link.size() && isSchemeChar(link[colon]))
        ++colon;
    if (colon == 0 || colon == link.size() || link[colon] != ':' || !isAsciiLetter(link[0]))
        return "no scheme";
    // Lowercased first because the refused list is lowercase and compared exactly; "JavaScript:"
    // would slip past it otherwise.
    std::string scheme;
    for (size_t i = 0; i < colon; ++i)
        scheme += lowered(link[i]);
    if (scheme.size() == 1)
        return "a drive letter, not a scheme"; // "C:\..." is a path on a desktop
    for (const char* refused : kRefusedSchemes)
        if (scheme == refused)
            return "reaches the device's files or runs code";
    const std::string rest = link.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.compare(0, 2, "//") != 0 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#')
            return "no host";
    } else if (rest.empty()) {
        return "nothing after the scheme";
    }
    return nullptr;
}

// The link as one log line: control characters written as \xNN.
std::string printable(const std::string& link) {
    std::string out;
    for (char c : link) {
        if (isSpaceOrControl(c) && c != ' ') {
            // Room for the backslash, the x, two hex digits and the terminator; a newline becomes
            // \x0a, so a link can't break the log line in two.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A dialog button: its picture, pressed picture and caption centred on it.
MenuItemSprite* captionedButton(const char* normal, const char* pressed, const char* caption,
                                MenuItem::Callback callback) {
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(normal), Sprite::create(pressed), std::move(callback));
    const Size size = item->getContentSize();
    // The caption is a child of the item, so it is placed in the item's own coordinates, where
    // half the size is the middle, and it moves along when the caller positions the button.
    Label* label =
        Label::createWithSystemFont(caption, "", 30, Size::ZERO, TextHAlignment::Center, TextVAlignment::Center);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setTextColor(kCaptionColor);
    label->setPosition(size.width / 2, size.height / 2);
    item->addChild(label);
    return item;
}

} // namespace

namespace StoreLinks {

std::optional<std::string> openableLink(const std::string& link) {
    const std::string candidate = trimmed(link);
    if (refusal(candidate))
        return std::nullopt;
    return candidate;
}

// Counts the characters since the last dot. "com.example" ends with one dot and a part of 11 - 4 =
// 7 characters and passes; "com..a" fails at the second dot, "com." at the final length test and
// "game" for having no dot. Later parts may start with a digit.
bool isPackageName(const std::string& name) {
    if (name.empty() || !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
        return false;
    int dots = 0;
    size_t partLength = 0;
    for (char c : name) {
        if (c == '.') {
            if (partLength == 0)
                return false;
            ++dots;
            partLength = 0;
        } else if (isNameChar(c)) {
            ++partLength;
        } else {
            return false;
        }
    }
    return dots > 0 && partLength > 0;
}

// Trims and checks by itself instead of calling openableLink because the log needs the reason.
// What the log shows is the untrimmed link.
void openLink(const std::string& link) {
    const std::string candidate = trimmed(link);
    if (const char* reason = refusal(candidate)) {
        log(LogLevel::Warning, std::string("launch overlay: link not opened (") + reason + "): " + printable(link));
        return;
    }
    // A null character inside the link counts as a control character and was refused, so c_str()
    // hands over the whole text that was checked.
    TQEnvironment::getInstance()->JniShowAndroidMarketLinkUrl(candidate.c_str());
}

void openStorePage(const std::string& packageName) {
    if (!isPackageName(packageName)) {
        log(LogLevel::Warning, "store page: not a package name, not opened: " + packageName);
        return;
    }
    TQEnvironment::getInstance()->JniShowAndroidMarket(packageName.c_str());
}

} // namespace StoreLinks

Start* Start::create() {
    return createWithInit<Start>();
}

Start::Start()
    : fullScreenLayer(nullptr), dialogLayer(nullptr), fullScreenRecord(nullptr), dialogRecord(nullptr),
      picture(nullptr), dialogIcon(nullptr), delegate(nullptr), dialogStepTaken(false), closed(false) {}

Start::~Start() {
    // Gives back the references taken when the records were shown.
    assignRetained(fullScreenRecord, static_cast<AppsADSInfoItem*>(nullptr));
    assignRetained(dialogRecord, static_cast<AppsADSInfoItem*>(nullptr));
    TQEnvironment* environment = TQEnvironment::getInstance();
    // The slot is shared, so it is cleared only while it points here; a delegate that registered
    // later stays in place.
    if (environment->alertDelegate == this)
        environment->alertDelegate = nullptr;
}

void Start::onEnter() {
    Layer::onEnter();
}

void Start::onExit() {
    Layer::onExit();
}

bool Start::init() {
    return Layer::init();
}

// The delegate has to be set before this call: with no picture to show, noticeImagePopup reports
// both endings and closes the overlay before start returns.
void Start::start() {
    noticePopup();
    isUpdate();
    noticeImagePopup();
}

void Start::noticePopup() {
    if (StartInfo::NoticeText.empty())
        return;
    TQEnvironment::getInstance()->showAlertView("공지사항", StartInfo::NoticeText.c_str(), "확인", "", ALERT_TAG_NOTICE,
                                                this);
}

void Start::isUpdate() {
    if (!StartInfo::IsUpdate)
        return;
    const int installed = TQUtils::versionNumber(TQEnvironment::getInstance()->getVersion());
    // Only a strictly higher number raises the offer: with 12 installed, an AppVersion of 12 or
    // less shows nothing.
    if (StartInfo::AppVersion <= installed)
        return;
    TQEnvironment::getInstance()->showAlertView("업데이트", "최신버전이 나왔습니다.\n최신버전으로 업데이트 해주세요.",
                                                "업데이트", "취소", ALERT_TAG_UPDATE, this);
}

void Start::onTQEnvironmentAlertDone(int tag) {
    if (tag == ALERT_TAG_UPDATE) {
        TQEnvironment* environment = TQEnvironment::getInstance();
        environment->JniShowAndroidMarket(environment->getPackageName().c_str());
    }
    TQUtils::playEffect(kClickSound);
}

void Start::onTQEnvironmentAlertCancel(int tag) {
    if (tag == ALERT_TAG_UPDATE)
        TQUtils::playEffect(kClickSound);
}

// The stored count is the index to show next. With three entries the callers store 1, 2 and 3 in
// turn, and the 3 is out of range, so the fourth launch shows index 0 again. Saving the next count
// is left to the caller, which may still move on from the returned index.
int Start::rotationIndex(const Vector<AppsADSInfoItem*>& list, const char* firstKey, const char* countKey) {
    UserDefault* store = UserDefault::getInstance();
    const int size = static_cast<int>(list.size());
    // Both callers test list.empty() first; at(0) needs an entry.
    const std::string& head = list.at(0)->PackageName;

    const std::string first = store->getStringForKey(firstKey, "");
    if (first.empty())
        store->setStringForKey(firstKey, head);
    int index = store->getIntegerForKey(countKey, 0);
    // A count the list has outgrown, or one that was never ours, starts the round again.
    if (index >= size || index < 0)
        index = 0;
    // A new head means the service has changed the list, so a count from the old one is dropped: a
    // stored 2 still gives index 0. On the first launch nothing was stored, first is empty, and
    // the round also starts at 0.
    if (head != first) {
        index = 0;
        store->setStringForKey(firstKey, head);
    }
    return index;
}

void Start::noticeImagePopup() {
    const Vector<AppsADSInfoItem*>& list = AppsADSInfo::ADSList;
    if (!StartInfo::IsShow || list.empty()) {
        // Both endings are reported in the usual order even though nothing was shown. close then
        // sets closed, so isMTPopup can't report the full-screen ending a second time.
        if (delegate)
            delegate->onStartFullADSClose();
        close();
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    const int index = rotationIndex(list, kKeyFirst, kKeyCount);
    AppsADSInfoItem* record = list.at(static_cast<size_t>(index));
    // isMTPopup compares this with its own candidate.
    store->setStringForKey(kKeyCurrent, record->PackageName);

    const Size win = Director::getInstance()->getWinSize();
    fullScreenLayer = LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height);
    addChild(fullScreenLayer);
    const Size layerSize = fullScreenLayer->getContentSize();

    // The overlay takes its own reference because a later successful reply clears ADSList while
    // the picture may still be up, and its link is needed on touch.
    assignRetained(fullScreenRecord, record);
    picture = TQButtonImageDown::create(record->ImageUrl.c_str(), 720, 1200, 720, 1200, true);
    // Without a picture the black layer still gets its close button, so the player can go on.
    if (picture) {
        picture->setPosition(layerSize.width / 2, layerSize.height / 2);
        picture->delegate = this;
        fullScreenLayer->addChild(picture);
    }

    MenuItemSprite* closeItem = MenuItemSprite::create(Sprite::create("images/notice_image_dialog_close_btn_n.png"),
                                                       Sprite::create("images/notice_image_dialog_close_btn_s.png"),
                                                       [this](Ref* sender) { closeBtnCallBack(sender); });
    const Size closeSize = closeItem->getContentSize();
    // 360 and 600 are half of the 720 by 1200 picture, so the button sits 14 inside its top right
    // corner. On a 720 wide layer a button 60 wide is centred at 360 + 360 - 30 - 14 = 676, its
    // right edge at 706.
    closeItem->setPosition(layerSize.width / 2 + 360 - closeSize.width / 2 - 14,
                           layerSize.height / 2 + 600 - closeSize.height / 2 - 14);
    Menu* closeMenu = Menu::create(closeItem);
    closeMenu->setPosition(0, 0);
    fullScreenLayer->addChild(closeMenu);

    // Saved only once the overlay is built, so a skipped step doesn't use up an entry.
    store->setIntegerForKey(kKeyCount, index + 1);
    store->flush();
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_START_FULL);
}

void Start::onTQButtonImageDownTouchEvent(TQButtonImageDown*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended)
        return;
    TQUtils::playEffect(kClickSound);
    if (fullScreenRecord)
        StoreLinks::openLink(fullScreenRecord->LinkUrl);
    // Comes last because it removes the picture that sent this event.
    isMTPopup();
}

void Start::closeBtnCallBack(Ref*) {
    // The close button and the back key may both come in one frame; the dialog step is taken once.
    if (dialogStepTaken || closed)
        return;
    TQUtils::playEffect(kClickSound);
    isMTPopup();
}

// The picture is stopped before its layer goes, and both pointers are cleared because they hold no
// reference of their own. The record stays retained until the destructor.
void Start::leaveFullScreen() {
    if (picture) {
        picture->stopResponseCallBack();
        picture = nullptr;
    }
    if (fullScreenLayer) {
        fullScreenLayer->removeFromParent();
        fullScreenLayer = nullptr;
    }
}

void Start::isMTPopup() {
    if (dialogStepTaken || closed)
        return;
    // Set before the delegate is called, so a call back into this method from there returns at
    // once.
    dialogStepTaken = true;
    // Keeps this overlay alive through the step even if the last touch was on a node it removes.
    retain();
    autorelease();

    if (delegate)
        delegate->onStartFullADSClose();
    leaveFullScreen();

    const Vector<AppsADSInfoItem*>& list = AppsADSInfo::ADSDialogList;
    if (!StartInfo::IsMTShow || list.empty()) {
        close();
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    int index = rotationIndex(list, kKeyFirst2, kKeyCount2);
    const int size = static_cast<int>(list.size());
    const std::string current = store->getStringForKey(kKeyCurrent, "");
    // The dialog never repeats the app the full-screen picture has just shown.
    if (!current.empty() && current == list.at(static_cast<size_t>(index))->PackageName) {
        if (size == 1) {
            close();
            return;
        }
        index = index + 1 >= size ? 0 : index + 1;
    }

    const Size win = Director::getInstance()->getWinSize();
    dialogLayer = LayerColor::create(Color4B(0, 0, 0, 190), win.width, win.height);
    addChild(dialogLayer);

    Sprite* panel = Sprite::create("images/popup_bg.png");
    panel->setPosition(dialogLayer->getContentSize().width / 2, dialogLayer->getContentSize().height / 2);
    dialogLayer->addChild(panel);
    const Size panelSize = panel->getContentSize();

    AppsADSInfoItem* record = list.at(static_cast<size_t>(index));
    assignRetained(dialogRecord, record);

    // Left edge of the title. An icon 108 wide is centred at 54 + 13 = 67, which puts the title at
    // 67 + 54 + 13 = 134; without an icon it starts at the 13 margin.
    float iconRight = 13;
    dialogIcon = TQSpriteImageDown::create(record->IconUrl.c_str(), 108, 108);
    if (dialogIcon) {
        const Size iconSize = dialogIcon->getContentSize();
        dialogIcon->setPosition(iconSize.width / 2 + 13, panelSize.height - iconSize.height / 2 - 13);
        panel->addChild(dialogIcon);
        iconRight = dialogIcon->getPositionX() + iconSize.width / 2 + 13;
    }

    char titleText[512];
    // A longer title is cut to what fits in 511 bytes plus the terminator.
    std::snprintf(titleText, sizeof titleText, "추천앱:%s", record->Title.c_str());
    Label* title =
        Label::createWithSystemFont(titleText, "", 33, Size::ZERO, TextHAlignment::Left, TextVAlignment::Top);
    title->setAnchorPoint(Vec2(0, 1));
    title->setTextColor(kBlackText);
    title->enableOutline(kBlackText, 1);
    title->setPosition(iconRight, panelSize.height - 40);
    panel->addChild(title);

    Label* text = Label::createWithSystemFont(record->Content, "", 27, Size(456, 0), TextHAlignment::Center,
                                              TextVAlignment::Center);
    // Anchored at its middle, so longer text spreads equally up and down from 180.
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    text->setTextColor(kBlackText);
    text->setPosition(panelSize.width / 2, 180);
    panel->addChild(text);

    MenuItemSprite* left = captionedButton("images/popup_btn_left_n.png", "images/popup_btn_left_s.png", "닫기",
                                           [this](Ref* sender) { leftBtnCallBack(sender); });
    left->setPosition(left->getContentSize().width / 2, left->getContentSize().height / 2);
    MenuItemSprite* right = captionedButton("images/popup_btn_right_n.png", "images/popup_btn_right_s.png", "다운로드",
                                            [this](Ref* sender) { rightBtnCallBack(sender); });
    // Half a button in from the panel's right edge puts it flush in the corner, mirroring the left
    // one: 600 - 150 = 450 for a panel 600 and a button 300 wide.
    right->setPosition(panelSize.width - right->getContentSize().width / 2, right->getContentSize().height / 2);
    Menu* buttons = Menu::create(left, right);
    // At the origin, so the buttons' positions count from the panel's corner.
    buttons->setPosition(0, 0);
    panel->addChild(buttons);

    // Uses the index after a possible skip, so the next launch continues behind the entry really
    // shown.
    store->setIntegerForKey(kKeyCount2, index + 1);
    // The name has served its one comparison.
    store->setStringForKey(kKeyCurrent, "");
    store->flush();
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_START_DIALOG);
}

void Start::leftBtnCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    close();
}

void Start::rightBtnCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    if (dialogRecord)
        StoreLinks::openLink(dialogRecord->LinkUrl);
    // The link goes out first; close takes the whole overlay down, dialog layer included.
    close();
}

void Start::close() {
    if (closed)
        return;
    // Set before the delegate hears of it, so a delegate that calls close again gets no second
    // onStartClose.
    closed = true;
    if (dialogIcon) {
        dialogIcon->stopResponseCallBack();
        dialogIcon = nullptr;
    }
    if (delegate)
        delegate->onStartClose();
    // The menu may hold the last reference; the overlay stays alive until the frame is over.
    retain();
    autorelease();
    removeFromParent();
}
