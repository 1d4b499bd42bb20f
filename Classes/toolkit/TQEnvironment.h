#pragma once
// The environment: the one object that talks to the host activity both ways, knows which screen is up and
// routes the back key by it, passes alert answers on, and holds the little the scenes share.

#include <string>

/// The tag of the intro layer in its scene; the host's start callback finds it by this.
#define INTRO_LAYER_TAG 1000
/// The tag of the main-menu layer in its scene; the back key finds it by this.
#define MAIN_LAYER_TAG 1001

/// Which screen is up; the back key acts on it.
enum SceneScreen {
    /// Chapters report their own number, 1 to 18.
    SCENE_SCREEN_GAME_FIRST = 1,
    SCENE_SCREEN_GAME_LAST = 18,
    /// An ending is shown.
    SCENE_SCREEN_ENDING = 20,
    /// The main menu, and the whole launch before it.
    SCENE_SCREEN_MAIN = 1001,
    /// The nickname layer is open.
    SCENE_SCREEN_LOGIN = 1002,
    /// The continue prompt is open.
    SCENE_SCREEN_POPUP = 1003,
    /// The full-screen notice image of the launch overlay is open.
    SCENE_SCREEN_START_FULL = 5001,
    /// The recommended-app dialog of the launch overlay is open.
    SCENE_SCREEN_START_DIALOG = 5002,
};

/// The host activity's class, whose static methods the game calls and whose natives it exports.
#define HOST_ACTIVITY_CLASS "net/morvanlit/host/HostActivity"

/// Receives the answers of the other platform's native alerts; only the environment is one.
class TQEnvironmentIOSAlertDelegate {
public:
    /// The alert's positive button.
    virtual void onTQEnvironmentIOSAlertDone(int tag) = 0;
    /// The alert's negative button.
    virtual void onTQEnvironmentIOSAlertCancel(int tag) = 0;

protected:
    ~TQEnvironmentIOSAlertDelegate() = default;
};

/// Receives the answer to a native alert shown through TQEnvironment::showAlertView.
class TQEnvironmentAlertDelegate {
public:
    /// The alert's positive button, with the alert's tag.
    virtual void onTQEnvironmentAlertDone(int tag) = 0;
    /// The alert's negative button, with the alert's tag.
    virtual void onTQEnvironmentAlertCancel(int tag) = 0;

protected:
    ~TQEnvironmentAlertDelegate() = default;
};

/// The process-wide host bridge and holder of shared state (main thread; soundPreload alone runs elsewhere).
class TQEnvironment final : public TQEnvironmentIOSAlertDelegate {
public:
    /// The environment, made on first use.
    static TQEnvironment* getInstance();
    /// Deletes the environment; the next getInstance makes a fresh one.
    static void releaseInstance();

    /// Forwards to the held alert delegate's done.
    virtual void onTQEnvironmentIOSAlertDone(int tag) override;
    /// Forwards to the held alert delegate's cancel.
    virtual void onTQEnvironmentIOSAlertCancel(int tag) override;
    /// Whether a failure was shown.
    virtual bool getIsShowFail() const { return isShowFail; }
    /// Sets whether a failure was shown.
    virtual void setIsShowFail(bool value) { isShowFail = value; }
    /// The music switch.
    virtual bool getIsBGM() const { return isBGM; }
    /// Sets the music switch.
    virtual void setIsBGM(bool value) { isBGM = value; }
    /// The current screen code.
    virtual int getCurSceneScreen() const { return curSceneScreen; }
    /// Sets the current screen code.
    virtual void setCurSceneScreen(int code) { curSceneScreen = code; }

    /// Stops all sound and preloads the fixed list (the launch's worker thread).
    void soundPreload();
    /// The app's package name from the host.
    std::string getPackageName();
    /// The installed app version from the host, as decimal text.
    std::string getVersion();
    /// The member identifier from the host.
    std::string getMemberID();
    /// Presets the cached package name, as if the host had answered it (hosts that know it up front, tests).
    void setPackageName(const std::string& name) { packageName = name; }

    /// Keeps delegate for the answers and asks the host to show the alert.
    void showAlertView(const char* title, const char* message, const char* okText, const char* cancelText, int tag,
                       TQEnvironmentAlertDelegate* delegate);
    /// Ends the director, which quits the app.
    void exit();
    /// The back key, acted on by the current screen code.
    void backPressed();
    /// A spinner over the main menu, its buttons off.
    void showProgress();
    /// Removes the spinner and turns the main menu's buttons back on.
    void hideProgress();

    /// The host's package name (cached once answered).
    std::string JniGetPackageName();
    /// The host's app version (cached once answered).
    std::string JniGetVersion();
    /// The host's member identifier (cached once answered).
    std::string JniGetMemberID();
    /// Asks the host to show a two-button alert.
    void JniShowAlertDialog(const char* title, const char* message, const char* okText, const char* cancelText,
                            int tag);
    /// Asks the host to close the app.
    void JniAppExit();
    /// Asks the host for its permission step; it answers through the start callback.
    void JniAndroid_M_Authority();
    /// The host's initialisation check; false when the host cannot answer.
    bool JniAndroidInit();
    /// Asks the host to preload an interstitial ad.
    void JniAdmobInterstitialLoad();
    /// Asks the host to show the preloaded interstitial ad.
    void JniShowFullBanner();
    /// Asks the host to vibrate.
    void JniVibrate();
    /// Asks the host to open the store page of a package.
    void JniShowAndroidMarket(const char* package);
    /// Asks the host to open a link.
    void JniShowAndroidMarketLinkUrl(const char* url);
    /// Shows or hides the banner ad.
    void JniShowAdBanner(bool show);
    /// Asks the host for a toast of its own.
    void JniShowToast(const char* text);

private:
    bool isShowFail;
    bool isBGM;
    int curSceneScreen;

public:
    /// The main menu shows its launch overlays only while this is false.
    bool isStartPopupShown;
    /// Who hears the answer of the latest alert.
    TQEnvironmentAlertDelegate* alertDelegate;
    /// The player's nickname.
    std::string nickName;
    /// Chapter 3 restarts after a wrong seat with its dialogue four lines on.
    bool isGameScene3Retry;

private:
    std::string packageName;
    std::string memberID;
    std::string version;

    TQEnvironment();
    std::string cachedHostString(std::string& cache, const char* method);

    static TQEnvironment* instance;
};
