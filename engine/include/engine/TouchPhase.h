#pragma once
// The stages of a touch.

namespace engine {

/// What happened to a finger.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

} // namespace engine
