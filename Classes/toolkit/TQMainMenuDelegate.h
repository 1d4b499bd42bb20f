#pragma once
// What the environment asks of the main menu: the back key's answers by screen code, and its buttons held off
// while the spinner turns over it.

/// Implemented by the main-menu layer; the environment finds it by MAIN_LAYER_TAG in the running scene.
class TQMainMenuDelegate {
public:
    /// The back key at the nickname panel: it closes.
    virtual void removeLoginLayer() = 0;
    /// The back key at the continue prompt: it closes.
    virtual void removePopup() = 0;
    /// The back key at the launch overlay's full-screen notice: it closes as its close button would.
    virtual void closeStartFull() = 0;
    /// Switches off the menu's buttons (the spinner is up).
    virtual void buttonDisable() = 0;
    /// Switches them back on.
    virtual void buttonEnable() = 0;

protected:
    ~TQMainMenuDelegate() = default;
};
