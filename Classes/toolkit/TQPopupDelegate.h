#pragma once
// What a two-button popup tells its owner.

/// Hears which button of a TQPopup was pressed, with the tag its owner gave to show.
class TQPopupDelegate {
public:
    /// The right-hand button.
    virtual void onTQPopupOk(int tag) = 0;
    /// The left-hand button.
    virtual void onTQPopupCancel(int tag) = 0;

protected:
    ~TQPopupDelegate() = default;
};
