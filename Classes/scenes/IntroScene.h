#pragma once
// The launch: the logo and the intro picture, then the host's permission step, its initialisation check and the
// six service requests one after another under a loading bar, the sound preload on a worker thread, and the
// forced-update check before the main menu.

#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Vector.h"
#include "service/Kw_Apps.h"
#include "service/Kw_AppsADS.h"
#include "service/Kw_AppsADSDialog.h"
#include "service/Kw_AppsNum.h"
#include "service/Kw_Info.h"
#include "service/Kw_Start.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQIntroDelegate.h"

/// The launch layer (tag 1000 in its scene); the host's start callback finds it and calls initStart.
class IntroScene : public engine::Layer,
                   public TQIntroDelegate,
                   public TQEnvironmentAlertDelegate,
                   public Kw_AppsNumDelegate,
                   public Kw_AppsDelegate,
                   public Kw_InfoDelegate,
                   public Kw_StartDelegate,
                   public Kw_AppsADSDelegate,
                   public Kw_AppsADSDialogDelegate {
public:
    /// The retry-or-quit alert.
    static constexpr int ALERT_TAG_FAIL = 0;
    /// The forced-update alert.
    static constexpr int ALERT_TAG_UPDATE = 1;
    /// How many requests the launch makes; the bar fills in this many steps.
    static constexpr int REQUEST_COUNT = 6;

    /// A scene holding a new intro layer tagged INTRO_LAYER_TAG.
    static engine::Scene* createScene();
    /// Two-step creation.
    static IntroScene* create();

    /// Deletes the request objects and lets go of the alert delegate slot if it is still this layer.
    virtual ~IntroScene();
    /// Enters the stage.
    virtual void onEnter() override;
    /// Leaves the stage.
    virtual void onExit() override;
    /// Puts up the logo and the intro picture and times the reveal.
    virtual bool init() override;

    /// Retry (tag 0) runs the chain again; update (tag 1) opens the store page and quits.
    virtual void onTQEnvironmentAlertDone(int tag) override;
    /// Either alert's second button quits.
    virtual void onTQEnvironmentAlertCancel(int tag) override;
    /// On to the apps list.
    virtual void onKw_AppsNumSuccess() override;
    /// The retry-or-quit alert.
    virtual void onKw_AppsNumFail(int code) override;
    /// On to the version information.
    virtual void onKw_AppsSuccess() override;
    /// The retry-or-quit alert.
    virtual void onKw_AppsFail(int code) override;
    /// On to the launch information.
    virtual void onKw_InfoSuccess() override;
    /// The retry-or-quit alert.
    virtual void onKw_InfoFail(int code) override;
    /// On to the ads list.
    virtual void onKw_StartSuccess() override;
    /// The retry-or-quit alert.
    virtual void onKw_StartFail(int code) override;
    /// On to the ad-dialog list.
    virtual void onKw_AppsADSSuccess() override;
    /// The retry-or-quit alert.
    virtual void onKw_AppsADSFail(int code) override;
    /// On to the sound preload.
    virtual void onKw_AppsADSDialogSuccess() override;
    /// The retry-or-quit alert.
    virtual void onKw_AppsADSDialogFail(int code) override;

    /// The host is ready: shows the spinner and starts the chain (once; a repeated call is ignored).
    virtual void initStart() override;
    /// The host's initialisation check, then the first request.
    void DoAndroidInit();
    /// Requests the number of recommended apps.
    void DoAppsNum();
    /// Requests the recommended apps.
    void DoApps();
    /// Requests the version information.
    void DoInfo();
    /// Requests the launch information.
    void DoStart();
    /// Requests the ads list.
    void DoAppsADS();
    /// Requests the ad-dialog list.
    void DoAppsADSDialog();
    /// Hides the spinner and asks whether to retry or quit.
    void fail();
    /// Advances the loading bar by one sixth.
    void progressLadingPercentage();
    /// Starts the sound worker, which posts the update check back to the main thread.
    void loadSound();
    /// The forced-update alert when the service demands a newer version, else the main menu.
    void directUpdateCheck();
    /// Replaces the running scene with the main menu at once.
    void callMainScene();

    /// The bar's percentage for a number of answered requests: 16, 33, 50, 66, 83, 100.
    static int percentageForSteps(int steps);

    /// A layer with no requests made yet (create() also runs init).
    IntroScene();

private:
    void revealStep();

    int stepCount;
    engine::Sprite* progressSprite;
    engine::ProgressTimer* loadingBar;
    Kw_AppsNum* kwAppsNum;
    Kw_Apps* kwApps;
    Kw_Info* kwInfo;
    Kw_Start* kwStart;
    Kw_AppsADS* kwAppsADS;
    Kw_AppsADSDialog* kwAppsADSDialog;
    bool chainStarted;
    /// The main menu's pictures, decoded during the launch: the menu comes at once, without a fade.
    engine::Vector<engine::Texture*> picturesAhead;
};
