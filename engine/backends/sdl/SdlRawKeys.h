#pragma once
// Key presses as the window system delivered them, before an input method had them.

#include <SDL.h>

namespace engine {

/// The key of a window-system key press carried by a system event (SDL_SYSWMEVENT), for the keys an IME may keep
/// to itself (Backspace, Return, keypad Enter); 0 for any other event. Needs system events switched on.
SDL_Keycode rawKeyPressOf(const SDL_Event& event);

} // namespace engine
