#pragma once
// The stages of a touch as a widget reports them to the game.

namespace engine::ui {

/// What happened to the finger on a widget. Ended only when it was lifted on the widget; lifting it elsewhere,
/// a scroll view taking the drag over, or the system taking the touch away all report Cancelled.
enum class TouchEventType { Began, Moved, Ended, Cancelled };

} // namespace engine::ui
