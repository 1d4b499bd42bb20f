#pragma once
// Key codes the game reacts to.

namespace engine {

/// A key. Back is the device's back key; desktop Escape maps to it too. Other keys keep their backend code.
enum class KeyCode : int {
    None = 0,
    Back = 6,
};

} // namespace engine
