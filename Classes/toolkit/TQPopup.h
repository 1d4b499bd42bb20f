#pragma once
// A dialog with a title, a message and two buttons over a dimmed screen; its owner hears the answer with the
// tag it chose, after the popup has already taken itself off the screen.

#include <string>

#include "engine/LayerColor.h"
#include "toolkit/TQPopupDelegate.h"

/// The two-button popup. Create it, show it, then add it to the owner's layer; one popup serves one answer.
class TQPopup : public engine::LayerColor {
public:
    /// Two-step creation; null on failure.
    static TQPopup* create();
    /// Allocates only; create() also initialises.
    TQPopup();
    ~TQPopup() override;

    /// The dimmed black cover of the whole window.
    bool init() override;
    /// Enters the stage.
    void onEnter() override;
    /// Leaves the stage.
    void onExit() override;

    /// Builds the dialog: background, title, message, the left and right buttons with their captions.
    void show(std::string title, std::string message, std::string leftText, std::string rightText,
              TQPopupDelegate* delegate, int tag);
    /// The left-hand button: the popup goes, then the delegate hears cancel.
    void leftBtnCallBack(engine::Ref* sender);
    /// The right-hand button: the popup goes, then the delegate hears ok.
    void rightBtnCallBack(engine::Ref* sender);

    /// Who hears the answer; set by show.
    TQPopupDelegate* delegate;
    /// The window size, once initialised.
    engine::Size winSize;
    /// Handed back to the delegate; set by show.
    int tag;
};
