#pragma once
// Until the main menu is built, it is a layer with one line to start the story, and it answers the calls that
// the back key and the spinner make on it. The launch overlay it may hold is a bare layer that the back key
// can close.

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class Menu;
}

/// The launch overlay on the main menu, as far as the back key needs it.
class Start : public engine::Layer {
public:
    /// Two-step creation.
    static Start* create();
    /// The overlay's close button (sender null when the back key presses it): the overlay goes.
    void closeBtnCallBack(engine::Ref* sender);
};

/// The main-menu layer (tag 1001 in its scene).
class MainScene : public engine::Layer {
public:
    /// A scene holding a new main-menu layer tagged MAIN_LAYER_TAG.
    static engine::Scene* createScene();
    /// Two-step creation.
    static MainScene* create();
    /// Reports the main menu's screen code.
    MainScene();
    /// The line that starts chapter 1.
    bool init() override;

    /// Closes the nickname layer; back to the menu's own screen code.
    void removeLoginLayer();
    /// Closes the continue prompt; back to the menu's own screen code.
    void removePopup();
    /// The launch overlay has closed.
    void onStartClose();
    /// Turns the menu's buttons on.
    void buttonEnable();
    /// Turns the menu's buttons off.
    void buttonDisable();

    /// The launch overlay while it is up, else null.
    Start* startPopup;

private:
    engine::Menu* menu;
};
