#pragma once
// The main menu: the street with its passers-by and falling coins, the start button, the strip of recommended
// apps, the launch overlays once per process, the one-time review prompt, the nickname panel and the prompt to
// continue at the chapter last reached.

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"
#include "scenes/LoginLayer.h"
#include "scenes/Start.h"
#include "toolkit/TQCCMainLayer.h"
#include "toolkit/TQMainMenuDelegate.h"
#include "toolkit/TQPopup.h"

/// The main-menu layer (tag 1001 in its scene).
class MainScene : public TQCCMainLayer,
                  public StartDelegate,
                  public LoginLayerDelegate,
                  public TQPopupDelegate,
                  public TQMainMenuDelegate {
public:
    /// The continue prompt.
    static constexpr int POPUP_TAG_CONTINUE = 0;
    /// The review prompt.
    static constexpr int POPUP_TAG_REVIEW = 1;
    /// How many coins take turns falling.
    static constexpr int COIN_COUNT = 27;
    /// Tag of app i's icon is this plus i.
    static constexpr int ICON_TAG_BASE = 1000;
    /// Tag of app i's highlight is this plus i.
    static constexpr int HIGHLIGHT_TAG_BASE = 2000;

    /// A scene holding a new main-menu layer tagged MAIN_LAYER_TAG.
    static engine::Scene* createScene();
    /// Two-step creation.
    static MainScene* create();
    /// The stored chapter reached, read as the nearest of 1 and 18 when it lies outside them.
    static int storedStage();

    /// Reports the main menu's screen code.
    MainScene();
    /// Lets go of the coins.
    virtual ~MainScene();
    /// The back key, the music, the coins and the review prompt on every entry.
    virtual void onEnter() override;
    /// Leaves the stage.
    virtual void onExit() override;
    /// The street, the start button, the apps strip and, once per process, the launch overlays.
    virtual bool init() override;

    /// The overlays closed: the menu takes touches again.
    virtual void onStartClose() override;
    /// The full-screen picture is over: the banner ad goes on.
    virtual void onStartFullADSClose() override;
    /// A nickname was confirmed: chapter 1, or the prompt to continue.
    virtual void onLoginLayerSuccess() override;
    /// The nickname panel closed without a nickname.
    virtual void onLoginLayerCancel() override;
    /// Continue (tag 0) or write a review (tag 1).
    virtual void onTQPopupOk(int tag) override;
    /// Start over (tag 0) or no review (tag 1).
    virtual void onTQPopupCancel(int tag) override;

    /// Switches off the apps strip, the start button and every app button.
    virtual void buttonDisable() override;
    /// Switches them back on.
    virtual void buttonEnable() override;
    /// Drops the next coin and times the one after.
    void showMoney();
    /// The start button: opens a fresh nickname panel.
    void startBtnCallBack(engine::Ref* sender);
    /// The touches of an app button: its highlight, and its store page when released on it.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    /// The back key at the nickname panel: it closes.
    virtual void removeLoginLayer() override;
    /// The back key at the continue prompt: it closes.
    virtual void removePopup() override;
    /// The back key at the full-screen notice of the launch overlays: they close as by their close button.
    virtual void closeStartFull() override;

    /// The launch overlays while they are up (made at most once per process), else null.
    Start* startPopup;
    /// Holds the start button.
    engine::Menu* startMenu;
    /// The recommended apps.
    engine::ui::ScrollView* appsList;
    /// The nickname panel while it is open.
    LoginLayer* loginLayer;
    /// The review or continue prompt while it is open.
    TQPopup* popup;
    /// The first passer-by.
    engine::Sprite* walker1;
    /// The second passer-by.
    engine::Sprite* walker2;
    /// The third passer-by.
    engine::Sprite* walker3;
    /// The coins, dropped in turn.
    engine::Vector<engine::Sprite*> coins;
    /// The coin that falls next.
    int nextCoin;
    /// The pictures of the chapters the start button leads to, decoded while the menu is up: the menu goes to a
    /// chapter at once, without a fade.
    engine::Vector<engine::Texture*> picturesAhead;

private:
    void layoutAppsList();
    void walk(engine::Sprite* walker, bool firstToLeft, float firstTime, float paceTime, float swingTime);
    void detachIconDownloads();
    void showPopup(const char* title, const char* message, const char* left, const char* right, int tag);
    void closePopup();

    int appButtonCount;
};
