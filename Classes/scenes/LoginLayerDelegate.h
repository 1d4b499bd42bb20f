#pragma once
// What the nickname panel tells the main menu.

/// Hears how the nickname panel ended.
class LoginLayerDelegate {
public:
    /// The nickname was stored and the panel has taken itself off the screen.
    virtual void onLoginLayerSuccess() = 0;
    /// The panel was closed without a nickname.
    virtual void onLoginLayerCancel() = 0;

protected:
    ~LoginLayerDelegate() = default;
};
