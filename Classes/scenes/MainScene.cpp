/*
 * Runs the main menu: init() builds the picture, the start button and the apps strip, and
 * onEnter() starts the music, the coins and the review count. Whatever covers the menu (launch
 * overlay, nickname panel, prompt) goes with buttonDisable(), and the ways back to the menu call
 * buttonEnable(). The pointers startPopup, loginLayer and popup own nothing and tell what is up,
 * so they are set to null as soon as the thing closes. The start button leads through the nickname
 * panel to onLoginLayerSuccess(), which goes to chapter 1 or asks whether to continue at the
 * stored chapter.
 */
#include "scenes/MainScene.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "service/AppsInfo.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const char* const kClickSound = "sounds/sound_btn_click.mp3";
const char* const kStageKey = "UDKey_GAME_STAGE";
const char* const kReviewKey = "UDKey_Main_Review";
const int kFirstChapter = 1;
const int kLastChapter = 18;
// A drag this far (strictly more, along either axis) takes the highlight off an app button.
const float kHighlightSlop = 30.0f;

} // namespace

Scene* MainScene::createScene() {
    Scene* scene = Scene::create();
    // When the layer cannot be made the scene is still returned, only empty.
    if (MainScene* layer = create())
        scene->addChild(layer, 0, MAIN_LAYER_TAG);
    return scene;
}

MainScene* MainScene::create() {
    return createWithInit<MainScene>();
}

// A missing value reads as 1, a stored 0 becomes 1 and a stored 25 becomes 18, so callers can hand
// the result to chapterScene() without a check. The store itself is not corrected.
int MainScene::storedStage() {
    const int stage = UserDefault::getInstance()->getIntegerForKey(kStageKey, kFirstChapter);
    if (stage < kFirstChapter)
        return kFirstChapter;
    if (stage > kLastChapter)
        return kLastChapter;
    return stage;
}

MainScene::MainScene()
    : startPopup(nullptr), startMenu(nullptr), appsList(nullptr), loginLayer(nullptr), popup(nullptr), walker1(nullptr),
      walker2(nullptr), walker3(nullptr), nextCoin(0), appButtonCount(0) {
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

MainScene::~MainScene() = default;

bool MainScene::init() {
    if (!TQCCMainLayer::init())
        return false;
    const float w = winSize.width;
    const float h = winSize.height;

    Sprite* background = Sprite::create("images/main/main_bg.png");
    background->setPosition(w / 2, h / 2);
    addChild(background);

    Sprite* figure = Sprite::create("images/main/main_man.png");
    figure->setAnchorPoint(Vec2(0.5f, 0));
    figure->setPosition(w / 2, 497);
    addChild(figure);

    const char* walkerImages[3] = {"images/main/main_man1.png", "images/main/main_man2.png",
                                   "images/main/main_man3.png"};
    // Left edges of the walkers. Their anchor is the bottom centre, so half the width is added: a
    // picture 100 wide with offset 73 stands at x 123.
    const float walkerOffsets[3] = {73, 290, 529};
    Sprite* walkers[3];
    for (int i = 0; i < 3; ++i) {
        walkers[i] = Sprite::create(walkerImages[i]);
        walkers[i]->setAnchorPoint(Vec2(0.5f, 0));
        walkers[i]->setPosition(walkers[i]->getContentSize().width / 2 + walkerOffsets[i], 353);
        addChild(walkers[i]);
    }
    walker1 = walkers[0];
    walker2 = walkers[1];
    walker3 = walkers[2];
    // Differing first legs, paces and swings keep the three from moving in step.
    walk(walker1, true, 2.0f, 6.0f, 0.25f);
    walk(walker2, false, 3.5f, 7.0f, 0.3f);
    walk(walker3, true, 4.0f, 6.0f, 0.25f);

    MenuItemSprite* startItem = MenuItemSprite::create(Sprite::create("images/main/main_start_btn_n.png"),
                                                       Sprite::create("images/main/main_start_btn_s.png"),
                                                       [this](Ref* sender) { startBtnCallBack(sender); });
    startItem->setAnchorPoint(Vec2(0, 0));
    startItem->setPosition(342, 466);
    startMenu = Menu::create(startItem);
    startMenu->setPosition(0, 0);
    addChild(startMenu);

    for (int i = 0; i < COIN_COUNT; ++i) {
        char path[64];
        // Nine pictures serve the 27 coins, three coins to a picture: i = 8 gives picture 9, i = 9
        // starts again at picture 1.
        std::snprintf(path, sizeof path, "images/game11/game11_money%d.png", i % 9 + 1);
        Sprite* coin = Sprite::create(path);
        coin->setAnchorPoint(Vec2(0, 0));
        // Coins wait hidden until showMoney() picks them. Layer 3 draws them over the street and
        // the strip but under the prompts at 100.
        coin->setVisible(false);
        addChild(coin, 3);
        coins.pushBack(coin);
    }

    Sprite* appsBackground = Sprite::create("images/main/main_apps_bg.png");
    appsBackground->setAnchorPoint(Vec2(0.5f, 0));
    appsBackground->setPosition(w / 2, 126);
    // Stretches the background across the window: a picture 320 wide in a window 640 wide is
    // scaled by 2. The check keeps a picture without width from causing a division by zero.
    if (appsBackground->getContentSize().width > 0)
        appsBackground->setScaleX(w / appsBackground->getContentSize().width);
    addChild(appsBackground);

    Sprite* appsTitle = Sprite::create("images/main/main_apps_title.png");
    appsTitle->setAnchorPoint(Vec2(0, 0));
    appsTitle->setPosition(14, 316);
    addChild(appsTitle);

    LayerColor* band = LayerColor::create(Color4B(183, 183, 183, 255), w, 126);
    band->setPosition(0, 0);
    addChild(band);

    // Has to run before the launch overlay below, because buttonDisable() can only reach a strip
    // and buttons that already exist.
    layoutAppsList();

    TQEnvironment* environment = TQEnvironment::getInstance();
    if (!environment->isStartPopupShown) {
        // The flag lives in the environment, not in this layer, so a menu built again after a
        // chapter skips the overlay.
        environment->isStartPopupShown = true;
        buttonDisable();
        Start* overlay = Start::create();
        // Pointer and delegate are both set before start(), which may close the overlay at once.
        // onStartClose() then clears startPopup; setting it after start() would leave it pointing
        // at an overlay that is already closed.
        startPopup = overlay;
        overlay->delegate = this;
        overlay->start();
        // Added even when it closed inside start(): it then stays as an empty layer that still hears its alerts.
        addChild(overlay, INT_MAX);
    }
    // Start from the beginning, or where the player left off.
    decodeChapterPicturesAhead(kFirstChapter, picturesAhead);
    // Chapter 1 has just been decoded, so only a different stored chapter adds pictures.
    if (storedStage() != kFirstChapter)
        decodeChapterPicturesAhead(storedStage(), picturesAhead);
    return true;
}

// The walker first goes from its starting place to one side, then paces between both sides for
// ever. The turning points lie half a picture outside the window, so it turns unseen: a walker 100
// wide in a window 640 wide goes between x -50 and 690.
void MainScene::walk(Sprite* walker, bool firstToLeft, float firstTime, float paceTime, float swingTime) {
    const float halfWidth = walker->getContentSize().width / 2;
    const float y = walker->getPositionY();
    const Vec2 left(-halfWidth, y);
    const Vec2 right(winSize.width + halfWidth, y);
    const Vec2 first = firstToLeft ? left : right;
    const Vec2 other = firstToLeft ? right : left;

    // The endless pacing is started from a callback as an action of its own, because a sequence
    // needs steps that end. The walker runs the callback itself, so the captured pointer is valid
    // whenever it fires.
    walker->runAction(
        Sequence::create(MoveTo::create(firstTime, first), CallFunc::create([walker, first, other, paceTime] {
                             walker->runAction(RepeatForever::create(
                                 Sequence::create(FlipX::create(true), MoveTo::create(paceTime, other),
                                                  FlipX::create(false), MoveTo::create(paceTime, first))));
                         })));
    // Runs beside the walk as a separate action: one changes the rotation, the other the position,
    // so they do not disturb each other.
    walker->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(swingTime, -3.0f), RotateTo::create(swingTime, 3.0f))));
}

// Builds the strip in two passes over the app records: the first gives each record its place, the
// second makes the button, icon and highlight there. The scroll width is settled between them from
// the last record's place.
void MainScene::layoutAppsList() {
    const float w = winSize.width;
    appsList = ui::ScrollView::create();
    appsList->setDirection(ui::ScrollView::Direction::Horizontal);
    appsList->setContentSize(Size(w, 230));
    appsList->setAnchorPoint(Vec2(0, 0));
    appsList->setPosition(0, 126);
    appsList->setScrollBarWidth(4);
    appsList->setScrollBarPositionFromCorner(Vec2(2, 2));
    appsList->setScrollBarColor(Color3B::WHITE);
    appsList->setScrollBarOpacity(200);
    appsList->setBounceEnabled(true);
    appsList->setInnerContainerSize(Size(1000, 230));
    addChild(appsList);

    // The count and the list come from two requests; never more buttons than records, never fewer than none.
    int count = AppsInfo::AppsNum;
    const int records = static_cast<int>(AppsInfo::AppsList.size());
    if (count > records)
        count = records;
    if (count < 0)
        count = 0;
    // Remembered because the app list is shared and may change later; the loops over the buttons
    // must go by the number really made.
    appButtonCount = count;

    for (int i = 0; i < count; ++i) {
        AppsInfoItem* record = AppsInfo::AppsList.at(static_cast<size_t>(i));
        // Centres stand 159 apart: 88, 247, 406 and so on. They are written into the shared
        // records, and the second pass reads them back.
        record->x = 88 + 159 * i;
        record->y = 97;
    }
    if (count > 0) {
        // The inner width ends 72 + 16 past the last centre: three apps give 406 + 88 = 494.
        const float last = AppsInfo::AppsList.at(static_cast<size_t>(count - 1))->x;
        appsList->setInnerContainerSize(Size(static_cast<float>(static_cast<int>(last + 72 + 16)), 230));
    } else {
        appsList->setInnerContainerSize(Size(0, 230));
    }

    for (int i = 0; i < count; ++i) {
        AppsInfoItem* record = AppsInfo::AppsList.at(static_cast<size_t>(i));
        const Vec2 centre(record->x, record->y);

        ui::Button* button =
            ui::Button::create("images/main/main_apps_icon_bg_n.png", "images/main/main_apps_icon_bg_n.png",
                               "images/main/main_apps_icon_bg_n.png");
        button->setPosition(centre);
        button->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { touchEvent(sender, type); });
        // The plain index is the button's tag, and touchEvent() finds the record and the highlight
        // by it. Icons count from 1000 and highlights from 2000, so the tags stay apart for up to
        // 1000 apps.
        appsList->addChild(button, 0, i);

        // An icon that cannot be made is left out, and the button works without it. Code looking
        // up icon tags must therefore expect null.
        if (TQSpriteImageDown* icon = TQSpriteImageDown::create(record->AppIconUrl.c_str(), 96, 96)) {
            icon->setPosition(record->x, record->y + 31);
            appsList->addChild(icon, 0, ICON_TAG_BASE + i);
        }

        const Size buttonSize = button->getContentSize();
        Label* name = Label::createWithSystemFont(record->AppName, "", 17, Size(120, 0), TextHAlignment::Left,
                                                  TextVAlignment::Top);
        // Anchored at the top edge, so a name that wraps at 120 grows downwards from y 65 instead
        // of up into the icon.
        name->setAnchorPoint(Vec2(0.5f, 1));
        name->setTextColor(Color4B(0, 0, 0, 255));
        name->setPosition(buttonSize.width / 2, 65);
        button->addChild(name);

        Sprite* badge = Sprite::create("images/main/main_apps_down.png");
        badge->setAnchorPoint(Vec2(1, 0));
        badge->setPosition(buttonSize.width - 6, 6);
        button->addChild(badge);

        Sprite* highlight = Sprite::create("images/main/main_apps_icon_bg_s.png");
        highlight->setPosition(centre);
        highlight->setVisible(false);
        // The highlight is a child of the strip, not of the button, which is why it takes the same
        // centre as the button and has a tag of its own.
        appsList->addChild(highlight, 0, HIGHLIGHT_TAG_BASE + i);
    }
}

void MainScene::onEnter() {
    TQCCMainLayer::onEnter();
    TQEnvironment::getInstance()->isGameScene3Retry = false;

    TQUtils::stopBackgroundMusic();
    TQUtils::stopAllEffects();
    TQUtils::playBackgroundMusic("sounds/sound_bgm_main.mp3", true);

    // One call is enough to keep coins falling, as each drop times the next.
    showMoney();

    UserDefault* store = UserDefault::getInstance();
    const int review = store->getIntegerForKey(kReviewKey, 1);
    // The stored number counts entries: the first turns 1 into 2, the second finds 2, stores 3 and
    // asks, and from 3 on nothing happens.
    if (review < 2) {
        store->setIntegerForKey(kReviewKey, review + 1);
        store->flush();
    } else if (review == 2) {
        // Stored and flushed before the prompt appears, so the question is not asked again even if
        // the app ends while it is up.
        store->setIntegerForKey(kReviewKey, 3);
        store->flush();
        showPopup("리뷰쓰기", "재미있으셨나요? 좋은 리뷰 부탁드립니다! ", "취소", "리뷰쓰기", POPUP_TAG_REVIEW);
    }
}

void MainScene::onExit() {
    TQCCMainLayer::onExit();
}

void MainScene::showPopup(const char* title, const char* message, const char* left, const char* right, int tag) {
    // Only one prompt can be up, since popup holds a single pointer. An earlier one is removed
    // here without its callbacks being called from this class.
    closePopup();
    popup = TQPopup::create();
    popup->show(title, message, left, right, this, tag);
    addChild(popup, 100);
    buttonDisable();
}

// Takes the prompt off but leaves touches as they are: removePopup() turns them back on, while
// showPopup() wants them off.
void MainScene::closePopup() {
    if (popup) {
        popup->removeFromParent();
        popup = nullptr;
    }
}

void MainScene::buttonDisable() {
    if (appsList)
        appsList->setTouchEnabled(false);
    if (startMenu)
        startMenu->setEnabled(false);
    // The app buttons are widgets with touch switches of their own, so each is set besides the
    // strip. The null checks let this run before the strip or the start button exists.
    for (int i = 0; appsList && i < appButtonCount; ++i) {
        if (auto* button = dynamic_cast<ui::Widget*>(appsList->getChildByTag(i)))
            button->setTouchEnabled(false);
    }
}

void MainScene::buttonEnable() {
    if (appsList)
        appsList->setTouchEnabled(true);
    if (startMenu)
        startMenu->setEnabled(true);
    for (int i = 0; appsList && i < appButtonCount; ++i) {
        if (auto* button = dynamic_cast<ui::Widget*>(appsList->getChildByTag(i)))
            button->setTouchEnabled(true);
    }
}

void MainScene::showMoney() {
    Sprite* coin = coins.at(static_cast<size_t>(nextCoin));
    nextCoin += 1;
    // Goes round the ring of coins: after index 26 comes 0 again.
    if (nextCoin >= static_cast<int>(coins.size()))
        nextCoin = 0;

    int x;
    // One draw chooses between two ranges for x. A coin's x is its left edge, so the first range's
    // limit is reduced by the coin's width: a coin 40 wide gets 590 - 40 = 550.
    if (TQUtils::getArc4random(2) != 0) {
        x = TQUtils::getArc4random(131, 590 - static_cast<int>(coin->getContentSize().width));
    } else {
        x = TQUtils::getArc4random(186);
    }
    // A coin used before ended its last drop faded and hidden, so its opacity and visibility are
    // restored. Stopping its actions first keeps an unfinished drop from moving or hiding it
    // during the new one.
    coin->stopAllActions();
    coin->setVisible(true);
    coin->setOpacity(255);
    coin->setPosition(static_cast<float>(x), winSize.height);
    const float fallTime = static_cast<float>(TQUtils::getArc4random(3, 2));
    // The coin lands at y 356, sounds, fades for half a second and hides until its next turn.
    coin->runAction(Sequence::create(MoveTo::create(fallTime, Vec2(static_cast<float>(x), 356)),
                                     CallFunc::create([] { TQUtils::playEffect("sounds/sound_jump2.mp3"); }),
                                     FadeOut::create(0.5f), Hide::create()));

    // The delay is never under 0.4 seconds, and longer ones are sometimes cut to 0.6. A draw of 3
    // gives 0.3 and is raised to 0.4, 5 stays 0.5, and 9 stays 0.9 unless the second draw is 0,
    // which makes it 0.6.
    float delay = static_cast<float>(0.1 * TQUtils::getArc4random(10, 1));
    if (delay < 0.4f) {
        delay = 0.4f;
    } else if (TQUtils::getArc4random(3) == 0 && delay > 0.6f) {
        delay = 0.6f;
    }
    // The timer is an action of this layer, not of the coin, so stopping a coin's actions does not
    // break the chain.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { showMoney(); })));
}

// The button's tag is the app's index, and the highlight is looked up from it on each event. The
// highlight may be null and is checked wherever it is used.
void MainScene::touchEvent(Ref* sender, ui::TouchEventType type) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button || !appsList)
        return;
    const int index = button->getTag();
    Node* highlight = appsList->getChildByTag(HIGHLIGHT_TAG_BASE + index);
    switch (type) {
    case ui::TouchEventType::Began:
        if (highlight)
            highlight->setVisible(true);
        break;
    case ui::TouchEventType::Moved: {
        // Once a drag has taken the highlight off, moving back does not light it again within the
        // same touch.
        if (!highlight || !highlight->isVisible())
            break;
        const Vec2 from = button->getTouchBeganPosition();
        const Vec2 to = button->getTouchMovePosition();
        // The axes are judged separately: 25 along both keeps the highlight, 31 along one removes
        // it, and exactly 30 keeps it.
        if (std::fabs(to.x - from.x) > kHighlightSlop || std::fabs(to.y - from.y) > kHighlightSlop)
            highlight->setVisible(false);
        break;
    }
    case ui::TouchEventType::Ended:
        // The highlight is only a picture of the press: the store page opens on this event whether
        // it is still lit or not.
        TQUtils::playEffect(kClickSound);
        if (highlight)
            highlight->setVisible(false);
        // Checked against the list's present size, not appButtonCount, because the button keeps
        // only a number and the list is shared.
        if (index >= 0 && index < static_cast<int>(AppsInfo::AppsList.size()))
            StoreLinks::openStorePage(AppsInfo::AppsList.at(static_cast<size_t>(index))->PackageName);
        break;
    // Any other ending of the touch clears the highlight and opens nothing.
    default:
        if (highlight)
            highlight->setVisible(false);
        break;
    }
}

void MainScene::startBtnCallBack(Ref*) {
    TQUtils::playEffect(kClickSound);
    // A panel still held is removed first, so the pointer never loses track of one on the screen.
    // A new panel also reads the stored nickname afresh and reports its screen code in its
    // constructor.
    if (loginLayer) {
        loginLayer->removeFromParent();
        loginLayer = nullptr;
    }
    loginLayer = LoginLayer::create();
    loginLayer->delegate = this;
    addChild(loginLayer, INT_MAX);
    // Touches stay off until the panel is cancelled or closed by the back key. After a confirmed
    // nickname they stay off, as the scene changes or the continue prompt follows.
    buttonDisable();
}

// Called once the nickname is confirmed, ahead of every way into a chapter, so the prompt's
// callbacks need not do it. Apps without an icon fail the cast and are passed over.
void MainScene::detachIconDownloads() {
    for (int i = 0; appsList && i < appButtonCount; ++i) {
        if (auto* icon = dynamic_cast<TQSpriteImageDown*>(appsList->getChildByTag(ICON_TAG_BASE + i)))
            icon->stopResponseCallBack();
    }
}

void MainScene::onLoginLayerSuccess() {
    // The panel has already removed itself, so only the pointer is dropped.
    loginLayer = nullptr;
    detachIconDownloads();
    const int stage = storedStage();
    // With chapter 1 stored there is nothing to choose and the chapter starts at once; a stored 5
    // brings up the prompt instead.
    if (stage == kFirstChapter) {
        TQUtils::stopBackgroundMusic();
        Director::getInstance()->replaceScene(chapterScene(kFirstChapter));
        return;
    }
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_POPUP);
    showPopup("이어하기", "마지막 플레이한 곳으로 이동할까요?", "처음부터", "이어하기", POPUP_TAG_CONTINUE);
}

void MainScene::onLoginLayerCancel() {
    loginLayer = nullptr;
    buttonEnable();
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

void MainScene::onTQPopupOk(int tag) {
    popup = nullptr;
    switch (tag) {
    case POPUP_TAG_CONTINUE:
        TQUtils::stopBackgroundMusic();
        // The chapter is read from the store again, not carried over from when the prompt opened.
        Director::getInstance()->replaceScene(chapterScene(storedStage()));
        break;
    case POPUP_TAG_REVIEW: {
        // The menu stays on the screen after this prompt, so touches must come back; the continue
        // branch leaves the scene and does not need them.
        buttonEnable();
        TQEnvironment* environment = TQEnvironment::getInstance();
        environment->JniShowAndroidMarket(environment->getPackageName().c_str());
        break;
    }
    default:
        break;
    }
}

void MainScene::onTQPopupCancel(int tag) {
    popup = nullptr;
    switch (tag) {
    case POPUP_TAG_CONTINUE:
        TQUtils::stopBackgroundMusic();
        // Starting over gives up the progress: a stored 7 becomes 1 and is flushed before the
        // scene changes, so the next confirmed nickname leads straight to chapter 1 until a later
        // chapter is stored.
        UserDefault::getInstance()->setIntegerForKey(kStageKey, kFirstChapter);
        UserDefault::getInstance()->flush();
        Director::getInstance()->replaceScene(chapterScene(kFirstChapter));
        break;
    case POPUP_TAG_REVIEW:
        buttonEnable();
        break;
    default:
        break;
    }
}

void MainScene::onStartClose() {
    // The overlay takes itself off now; the back key must not reach it afterwards.
    startPopup = nullptr;
    buttonEnable();
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

// Touches and startPopup are left alone here; they are the business of onStartClose().
void MainScene::onStartFullADSClose() {
    TQEnvironment::getInstance()->JniShowAdBanner(true);
}

// Removes the panel directly instead of through its cancelBtn(), so onLoginLayerCancel() is not
// called and its work is repeated here. It also works when no panel is open.
void MainScene::removeLoginLayer() {
    if (loginLayer) {
        loginLayer->removeFromParent();
        loginLayer = nullptr;
    }
    buttonEnable();
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

// Closes the prompt without an answer: the stored chapter stays as it is, and the same question
// returns after the next confirmed nickname.
void MainScene::removePopup() {
    closePopup();
    buttonEnable();
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

void MainScene::closeStartFull() {
    // Does nothing once the overlay has closed. The pointer is not cleared here, since
    // onStartClose() does that.
    if (startPopup)
        startPopup->closeBtnCallBack(nullptr);
}
