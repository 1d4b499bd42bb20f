#pragma once
// What a downloaded-picture button tells its owner.

#include "engine/ui/TouchEventType.h"

class TQButtonImageDown;

/// Hears the touches of a TQButtonImageDown once its picture is shown.
class TQButtonImageDownDelegate {
public:
    /// A stage of a touch on the button.
    virtual void onTQButtonImageDownTouchEvent(TQButtonImageDown* sender, engine::ui::TouchEventType type) = 0;

protected:
    ~TQButtonImageDownDelegate() = default;
};
