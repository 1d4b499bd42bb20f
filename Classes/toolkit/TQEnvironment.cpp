#include "toolkit/TQEnvironment.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/platform/JavaBridge.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQMainMenuDelegate.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

// JNI method descriptors: argument types stand inside the parentheses, the return type after them.
// Each must match the host's declaration exactly, or the lookup finds nothing and the call is
// dropped.
const char* const kStringGetter = "()Ljava/lang/String;";
const char* const kNoArguments = "()V";
const char* const kOneText = "(Ljava/lang/String;)V";
// Lets showProgress see that a spinner is already up and hideProgress remove it, so no other child
// of the main layer may use this tag.
const int kProgressTag = 900001;

// The sounds loaded at the end of the launch, in the order they are asked for.
struct Preload {
    const char* path;
    // Picks the loader in soundPreload: true goes to preloadBackgroundMusic, false to
    // preloadEffect.
    bool music;
};
const Preload kPreloadList[] = {
    {"sounds/sound_btn_click_game.wav", false},
    {"sounds/sound_btn_click.mp3", false},
    {"sounds/sound_tree_attack.mp3", false},
    {"sounds/sound_tree_attack2.mp3", false},
    {"sounds/sound_chair.mp3", false},
    {"sounds/sound_plane.mp3", false},
    {"sounds/sound_eat.mp3", false},
    {"sounds/sound_lightning.mp3", false},
    {"sounds/sound_item_found.mp3", false},
    {"sounds/sound_strike.mp3", false},
    {"sounds/sound_item_drop.wav", false},
    {"sounds/sound_jump.wav", false},
    {"sounds/sound_jump2.mp3", false},
    {"sounds/sound_gameover.mp3", false},
    {"sounds/sound_aircon.mp3", true},
    {"sounds/sound_btn2.wav", false},
    {"sounds/sound_item_get.mp3", false},
    {"sounds/sound_car_excel.mp3", false},
    {"sounds/sound_show_talk.wav", false},
    {"sounds/sound_car_bbang.mp3", false},
    {"sounds/sound_mouth_tap.wav", false},
    {"sounds/sound_show_god.wav", false},
    {"sounds/sound_smoke.wav", false},
    {"sounds/sound_success.wav", false},
    {"sounds/sound_news_start.mp3", true},
    {"sounds/sound_news_end.mp3", true},
    {"sounds/sound_car_stop.mp3", false},
    {"sounds/sound_bus.mp3", false},
    {"sounds/sound_people.mp3", true},
    {"sounds/sound_bgm_game3.mp3", true},
    {"sounds/sound_bgm_game5.mp3", true},
    {"sounds/sound_bgm_game5_2.mp3", true},
    {"sounds/sound_bgm_game6.mp3", true},
    {"sounds/sound_bgm_game7.mp3", true},
    {"sounds/sound_bgm_game9_doodle.mp3", true},
    {"sounds/sound_bgm_game10.mp3", true},
    {"sounds/sound_bgm_game11.mp3", true},
    {"sounds/sound_bgm_game12.mp3", true},
    {"sounds/sound_bgm_game14.mp3", true},
    {"sounds/sound_bgm_game17.mp3", true},
    {"sounds/sound_bgm_game17_end.mp3", true},
    {"sounds/sound_bgm_game18_end.mp3", true},
    {"sounds/sound_bgm_main.mp3", true},
};

// Every call into the host looks its method up first; a host without it is simply not asked.
JavaStaticMethod findHostMethod(const char* method, const char* signature) {
    // Without a bridge the result is an empty method, which callers handle just like a failed
    // lookup.
    JavaBridge* bridge = JavaBridge::getInstance();
    if (!bridge)
        return JavaStaticMethod();
    return bridge->findStaticMethod(HOST_ACTIVITY_CLASS, method, signature);
}

// A found method proves that the bridge exists, which is why the second getInstance needs no
// check. The arguments must follow the descriptor in number, order and type.
void callHost(const char* method, const char* signature, const std::vector<JavaValue>& arguments = {}) {
    if (JavaStaticMethod found = findHostMethod(method, signature))
        JavaBridge::getInstance()->callVoid(found, arguments);
}

// Building a std::string from a null pointer is undefined, so null is turned into empty text: an
// alert with a null cancelText sends "" to the host.
JavaValue javaText(const char* value) {
    return std::string(value ? value : "");
}

// The main menu's layer, when it is a direct child of the scene on stage (not during a transition).
TQMainMenuDelegate* findMainMenu() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<TQMainMenuDelegate*>(scene->getChildByTag(MAIN_LAYER_TAG)) : nullptr;
}

} // namespace

TQEnvironment* TQEnvironment::instance = nullptr;

// Starting on the main-menu code means that a back press before any scene has set its own code
// asks the host to exit.
TQEnvironment::TQEnvironment()
    : isShowFail(false), isBGM(true), curSceneScreen(SCENE_SCREEN_MAIN), isStartPopupShown(false),
      alertDelegate(nullptr), isGameScene3Retry(false) {}

TQEnvironment* TQEnvironment::getInstance() {
    if (!instance)
        instance = new TQEnvironment();
    return instance;
}

void TQEnvironment::releaseInstance() {
    // Cached answers, switches and the alert delegate go with the object, and pointers taken from
    // getInstance earlier are invalid afterwards. Clearing the pointer makes a repeated release a
    // plain delete of null.
    delete instance;
    instance = nullptr;
}

void TQEnvironment::onTQEnvironmentIOSAlertDone(int tag) {
    // The delegate is neither owned nor cleared after an answer, so it must outlive the alert or
    // be replaced before it is destroyed.
    if (alertDelegate)
        alertDelegate->onTQEnvironmentAlertDone(tag);
}

void TQEnvironment::onTQEnvironmentIOSAlertCancel(int tag) {
    if (alertDelegate)
        alertDelegate->onTQEnvironmentAlertCancel(tag);
}

void TQEnvironment::soundPreload() {
    // Everything playing is cut off first, so this belongs at a point where no sound has to carry
    // on.
    TQUtils::stopBackgroundMusic();
    TQUtils::stopAllEffects();
    for (const Preload& sound : kPreloadList) {
        if (sound.music) {
            TQUtils::preloadBackgroundMusic(sound.path);
        } else {
            TQUtils::preloadEffect(sound.path);
        }
    }
}

std::string TQEnvironment::getPackageName() {
    return JniGetPackageName();
}

std::string TQEnvironment::getVersion() {
    return JniGetVersion();
}

std::string TQEnvironment::getMemberID() {
    return JniGetMemberID();
}

void TQEnvironment::showAlertView(const char* title, const char* message, const char* okText, const char* cancelText,
                                  int tag, TQEnvironmentAlertDelegate* delegate) {
    // Stored before the host is asked, so even an immediate answer finds it. There is one slot: a
    // second alert takes over the answers of the first, and the tag alone tells them apart.
    alertDelegate = delegate;
    JniShowAlertDialog(title, message, okText, cancelText, tag);
}

void TQEnvironment::exit() {
    Director::getInstance()->end();
}

void TQEnvironment::backPressed() {
    const int code = getCurSceneScreen();
    if (code >= SCENE_SCREEN_GAME_FIRST && code <= SCENE_SCREEN_GAME_LAST) {
        Director::getInstance()->replaceScene(mainMenuScene());
        return;
    }
    switch (code) {
    case SCENE_SCREEN_MAIN:
        JniAppExit();
        break;
    case SCENE_SCREEN_LOGIN:
        if (TQMainMenuDelegate* menu = findMainMenu())
            menu->removeLoginLayer();
        break;
    case SCENE_SCREEN_POPUP:
        if (TQMainMenuDelegate* menu = findMainMenu())
            menu->removePopup();
        break;
    case SCENE_SCREEN_START_FULL:
        if (TQMainMenuDelegate* menu = findMainMenu())
            menu->closeStartFull();
        break;
    default:
        // The endings, the recommended-app dialog and anything unknown keep the key to themselves.
        break;
    }
}

void TQEnvironment::showProgress() {
    if (getCurSceneScreen() != SCENE_SCREEN_MAIN)
        return;
    TQMainMenuDelegate* menu = findMainMenu();
    if (!menu)
        return;
    menu->buttonDisable();
    // The spinner turns on the menu's own layer, so it goes when the menu goes.
    Node* main = dynamic_cast<Node*>(menu);
    if (main->getChildByTag(kProgressTag))
        return;
    Sprite* spinner = Sprite::create("images/progress_img.png");
    const Size win = Director::getInstance()->getWinSize();
    spinner->setPosition(win.width / 2, win.height / 2);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 260.0f)));
    main->addChild(spinner, 2147483647, kProgressTag);
}

void TQEnvironment::hideProgress() {
    if (getCurSceneScreen() != SCENE_SCREEN_MAIN)
        return;
    TQMainMenuDelegate* menu = findMainMenu();
    if (!menu)
        return;
    menu->buttonEnable();
    dynamic_cast<Node*>(menu)->removeChildByTag(kProgressTag, true);
}

// --- Calls into the host --------------------------------------------------------------------------------------

// Once the host has answered, the answer is kept; an empty answer or a host that cannot answer is asked again
// next time.
std::string TQEnvironment::cachedHostString(std::string& cache, const char* method) {
    // The cache is one of the members, passed by reference, so filling it below is what spares the
    // next call a trip to the host.
    if (!cache.empty())
        return cache;
    if (JavaStaticMethod found = findHostMethod(method, kStringGetter)) {
        cache = JavaBridge::getInstance()->callString(found, {});
    }
    return cache;
}

std::string TQEnvironment::JniGetPackageName() {
    // A non-empty name given to setPackageName fills this cache, and the host is then not asked.
    return cachedHostString(packageName, "JniGetPackageName");
}

std::string TQEnvironment::JniGetVersion() {
    return cachedHostString(version, "JniGetVersion");
}

std::string TQEnvironment::JniGetMemberID() {
    return cachedHostString(memberID, "JniGetMemberID");
}

void TQEnvironment::JniShowAlertDialog(const char* title, const char* message, const char* okText,
                                       const char* cancelText, int tag) {
    callHost("JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
             {javaText(title), javaText(message), javaText(okText), javaText(cancelText), tag});
}

void TQEnvironment::JniAppExit() {
    callHost("JniAppExit", kNoArguments);
}

void TQEnvironment::JniAndroid_M_Authority() {
    callHost("JniAndroid_M_Authority", kNoArguments);
}

bool TQEnvironment::JniAndroidInit() {
    // Z is the JNI code for boolean. The && stops at an empty method, so the bridge is not touched
    // when the lookup failed.
    JavaStaticMethod found = findHostMethod("JniAndroidInit", "()Z");
    return found && JavaBridge::getInstance()->callBool(found, {});
}

void TQEnvironment::JniAdmobInterstitialLoad() {
    callHost("JniAdmobInterstitialLoad", kNoArguments);
}

void TQEnvironment::JniShowFullBanner() {
    callHost("JniShowFullBanner", kNoArguments);
}

void TQEnvironment::JniVibrate() {
    callHost("JniVibrate", kNoArguments);
}

void TQEnvironment::JniShowAndroidMarket(const char* package) {
    callHost("JniShowAndroidMarket", kOneText, {javaText(package)});
}

void TQEnvironment::JniShowAndroidMarketLinkUrl(const char* url) {
    callHost("JniShowAndroidMarketLinkUrl", kOneText, {javaText(url)});
}

void TQEnvironment::JniShowAdBanner(bool show) {
    callHost("JniShowAdBanner", "(Z)V", {show});
}

void TQEnvironment::JniShowToast(const char* text) {
    callHost("JniShowToast", kOneText, {javaText(text)});
}
