#pragma once
// What a downloaded-picture sprite tells its owner.

/// Hears whether a TQSpriteImageDown got its picture, with the sprite's tagMake.
class TQSpriteImageDownDelegate {
public:
    /// The picture is shown.
    virtual void onTQSpriteImageDownSuccess(int tag) = 0;
    /// The download failed; the retry button is shown.
    virtual void onTQSpriteImageDownFail(int tag) = 0;

protected:
    ~TQSpriteImageDownDelegate() = default;
};
