/*
 * Runs the launch as a chain of callbacks on one layer. The pictures' timed actions lead to the
 * host's permission step, and initStart then begins the chain: each request's success handler
 * starts the next request, and the last one starts the sound preload, whose completion runs the
 * update check. A failure at any of these steps ends in fail(), and a retry goes back to the host
 * check, not to the step that failed. The layer is the delegate of all six requests and of the
 * alerts, so its destructor has to cut those ties.
 */
#include "scenes/IntroScene.h"

#include <climits>

#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "service/MemberInfo.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const char* const kFailTitle = "오류";
const char* const kFailMessage =
    "내 정보를 가져오는데 실패 하였습니다.\n인터넷 연결을 확인해 주세요.\n재시도 하시겠습니까?";
const char* const kFailRetry = "재시도";
const char* const kFailQuit = "종료";
const char* const kUpdateTitle = "업데이트";
const char* const kUpdateMessage = "최신버전으로 업데이트 해주세요.\n업데이트 후 이용이 가능합니다.";
const char* const kUpdateOk = "업데이트";
const char* const kUpdateCancel = "취소";

// Each step deletes the object of its previous run (which detaches a reply still on its way) before the next.
template <class Request, class Delegate> Request* renew(Request*& slot, Delegate* delegate) {
    delete slot;
    slot = new Request();
    // The delegate is set before the caller runs execute, so a reply finds its receiver.
    slot->delegate = delegate;
    return slot;
}

} // namespace

Scene* IntroScene::createScene() {
    Scene* scene = Scene::create();
    // If the layer can't be made, the scene is still returned, but empty.
    if (IntroScene* layer = create())
        scene->addChild(layer, 0, INTRO_LAYER_TAG);
    return scene;
}

IntroScene* IntroScene::create() {
    return createWithInit<IntroScene>();
}

IntroScene::IntroScene()
    : stepCount(0), progressSprite(nullptr), loadingBar(nullptr), kwAppsNum(nullptr), kwApps(nullptr), kwInfo(nullptr),
      kwStart(nullptr), kwAppsADS(nullptr), kwAppsADSDialog(nullptr), chainStarted(false) {}

IntroScene::~IntroScene() {
    // Steps the launch never reached have null pointers here, which delete accepts.
    delete kwAppsNum;
    delete kwApps;
    delete kwInfo;
    delete kwStart;
    delete kwAppsADS;
    delete kwAppsADSDialog;
    TQEnvironment* environment = TQEnvironment::getInstance();
    // The slot is shared, so it is cleared only while it still points here; another object's
    // registration stays.
    if (environment->alertDelegate == this)
        environment->alertDelegate = nullptr;
}

void IntroScene::onEnter() {
    Layer::onEnter();
}

void IntroScene::onExit() {
    Layer::onExit();
}

bool IntroScene::init() {
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    Sprite* logo = Sprite::create("images/logo.png");
    logo->setPosition(centre);
    logo->setOpacity(0);
    addChild(logo);

    Sprite* intro = Sprite::create("images/intro.png");
    intro->setPosition(centre);
    intro->setOpacity(0);
    addChild(intro);

    logo->runAction(Sequence::create(FadeIn::create(0.5f), DelayTime::create(1.5f), FadeOut::create(0.5f)));
    // The logo takes 0.5 + 1.5 + 0.5 = 2.5 s, which is the intro picture's delay, so one starts as
    // the other ends. revealStep runs 3 s after the start.
    intro->runAction(
        Sequence::create(DelayTime::create(2.5f), FadeIn::create(0.5f), CallFunc::create([this] { revealStep(); })));
    decodeMenuPicturesAhead(picturesAhead);
    return true;
}

// Builds the spinner and the bar before asking the host for permission, because the chain that
// follows shows the one and fills the other. The spinner stays hidden until initStart.
void IntroScene::revealStep() {
    const Size win = Director::getInstance()->getWinSize();

    progressSprite = Sprite::create("images/progress_img.png");
    progressSprite->setPosition(win.width / 2, win.height / 2);
    progressSprite->setVisible(false);
    addChild(progressSprite);
    progressSprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 260.0f)));

    loadingBar = ProgressTimer::create(Sprite::create("images/progress_loading_img.png"));
    loadingBar->setMidpoint(Vec2(0, 0));
    loadingBar->setBarChangeRate(Vec2(1, 0));
    loadingBar->setAnchorPoint(Vec2(0, 0));
    loadingBar->setPosition(0, 0);
    // The scale multiplies the picture's own width, so a picture one unit wide spans the window.
    loadingBar->setScaleX(win.width);
    loadingBar->setPercentage(0);
    addChild(loadingBar, 10);

    TQEnvironment::getInstance()->JniAndroid_M_Authority();
}

void IntroScene::initStart() {
    // The host reports it is ready once; a second report must not start a second chain beside the first.
    if (chainStarted) {
        log(LogLevel::Info, "intro: the host reported ready again; the launch is already running");
        return;
    }
    // Never cleared again: a retry calls DoAndroidInit directly and so isn't stopped by this flag.
    chainStarted = true;
    if (progressSprite)
        progressSprite->setVisible(true);
    DoAndroidInit();
}

void IntroScene::DoAndroidInit() {
    if (!TQEnvironment::getInstance()->JniAndroidInit()) {
        fail();
        return;
    }
    DoAppsNum();
}

void IntroScene::DoAppsNum() {
    renew(kwAppsNum, static_cast<Kw_AppsNumDelegate*>(this))->execute();
}

void IntroScene::DoApps() {
    renew(kwApps, static_cast<Kw_AppsDelegate*>(this))->execute(TQEnvironment::getInstance()->getPackageName().c_str());
}

void IntroScene::DoInfo() {
    renew(kwInfo, static_cast<Kw_InfoDelegate*>(this))->execute();
}

void IntroScene::DoStart() {
    renew(kwStart, static_cast<Kw_StartDelegate*>(this))
        ->execute(TQEnvironment::getInstance()->getPackageName().c_str());
}

void IntroScene::DoAppsADS() {
    renew(kwAppsADS, static_cast<Kw_AppsADSDelegate*>(this))
        ->execute(TQEnvironment::getInstance()->getPackageName().c_str());
}

void IntroScene::DoAppsADSDialog() {
    renew(kwAppsADSDialog, static_cast<Kw_AppsADSDialogDelegate*>(this))
        ->execute(TQEnvironment::getInstance()->getPackageName().c_str());
}

// Leaves the step count and the bar as they are while the alert is up; they go back to zero when
// the player chooses to retry.
void IntroScene::fail() {
    if (progressSprite)
        progressSprite->setVisible(false);
    TQEnvironment::getInstance()->showAlertView(kFailTitle, kFailMessage, kFailRetry, kFailQuit, ALERT_TAG_FAIL, this);
}

int IntroScene::percentageForSteps(int steps) {
    // The cast drops the fraction: 2 steps give 33.33, shown as 33. The 6.0f is written apart from
    // REQUEST_COUNT, so a change in the number of requests must be made in both.
    const float percentage = static_cast<float>(steps) / 6.0f * 100.0f;
    return static_cast<int>(percentage);
}

void IntroScene::progressLadingPercentage() {
    // Counts even when there is no bar yet.
    ++stepCount;
    if (loadingBar)
        loadingBar->setPercentage(static_cast<float>(percentageForSteps(stepCount)));
}

void IntroScene::loadSound() {
    // The worker holds the layer until its check has run on the main thread, so the check never meets a layer
    // that is gone. Should the director end first, the check is dropped and the layer is simply kept.
    retain();
    const bool started = BackgroundWork::instance().run(
        "sound preload", [] { TQEnvironment::getInstance()->soundPreload(); },
        [this] {
            directUpdateCheck();
            // Must come last, since it may drop the final reference to the layer that the check
            // still uses.
            release();
        });
    if (!started) {
        // No callback will run in this case, so the retain above is undone here.
        release();
        fail();
    }
}

void IntroScene::directUpdateCheck() {
    // Only the intro on stage may move on to the menu; one taken off meanwhile has nothing left to decide.
    Scene* running = Director::getInstance()->getRunningScene();
    // Comparing the pointer as well as the tag rules out a different intro layer on the running
    // scene.
    if (!isRunning() || !running || running->getChildByTag(INTRO_LAYER_TAG) != this)
        return;
    if (MemberInfo::IsUpdateDirect == 0) {
        callMainScene();
        return;
    }
    const int installed = TQUtils::versionNumber(TQEnvironment::getInstance()->getVersion());
    // Equal versions pass: with 12 installed, a required 12 goes on to the menu and 13 brings up
    // the alert.
    if (MemberInfo::App_Version > installed) {
        if (progressSprite)
            progressSprite->setVisible(false);
        TQEnvironment::getInstance()->showAlertView(kUpdateTitle, kUpdateMessage, kUpdateOk, kUpdateCancel,
                                                    ALERT_TAG_UPDATE, this);
        // The launch stops here, as both buttons of this alert end the game.
        return;
    }
    callMainScene();
}

void IntroScene::callMainScene() {
    Director::getInstance()->replaceScene(mainMenuScene());
}

void IntroScene::onTQEnvironmentAlertDone(int tag) {
    TQEnvironment* environment = TQEnvironment::getInstance();
    switch (tag) {
    case ALERT_TAG_FAIL:
        // Count and bar restart together. Without this, a failure after 3 successes followed by a
        // full run would count 9 steps, or 150 percent.
        stepCount = 0;
        if (progressSprite)
            progressSprite->setVisible(true);
        if (loadingBar)
            loadingBar->setPercentage(0);
        DoAndroidInit();
        break;
    case ALERT_TAG_UPDATE:
        environment->JniShowAndroidMarket(environment->getPackageName().c_str());
        environment->exit();
        break;
    default:
        break;
    }
}

void IntroScene::onTQEnvironmentAlertCancel(int tag) {
    if (tag == ALERT_TAG_FAIL || tag == ALERT_TAG_UPDATE)
        TQEnvironment::getInstance()->exit();
}

// A success starts the next request first and only then moves the bar, as the launch always has.
void IntroScene::onKw_AppsNumSuccess() {
    DoApps();
    progressLadingPercentage();
}

void IntroScene::onKw_AppsSuccess() {
    DoInfo();
    progressLadingPercentage();
}

void IntroScene::onKw_InfoSuccess() {
    DoStart();
    progressLadingPercentage();
}

void IntroScene::onKw_StartSuccess() {
    DoAppsADS();
    progressLadingPercentage();
}

void IntroScene::onKw_AppsADSSuccess() {
    DoAppsADSDialog();
    progressLadingPercentage();
}

void IntroScene::onKw_AppsADSDialogSuccess() {
    // The bar reaches 100 on this sixth success while the sounds may still be loading on the
    // worker, so a full bar doesn't mean the menu is ready.
    loadSound();
    progressLadingPercentage();
}

// Whatever went wrong, no reply or a reply with a result other than 1, the player gets the same choice: retry or
// quit. Letting the chain run on past a refused step would open the menu on half-filled stores.
void IntroScene::onKw_AppsNumFail(int) {
    fail();
}

void IntroScene::onKw_AppsFail(int) {
    fail();
}

void IntroScene::onKw_InfoFail(int) {
    fail();
}

void IntroScene::onKw_StartFail(int) {
    fail();
}

void IntroScene::onKw_AppsADSFail(int) {
    fail();
}

void IntroScene::onKw_AppsADSDialogFail(int) {
    // Even at this last request, a retry repeats all six, and renew replaces each request object
    // on the way.
    fail();
}
