#pragma once
// Runs the game in a desktop window with sound, mouse, keyboard and a 60 fps loop.

#include <string>

namespace engine {

class Application;

/// Settings of a desktop run.
struct DesktopOptions {
    /// Asset directory searched first (empty: the Resources/ folder found next to the program).
    std::string assetsDir;
    /// Writable directory (empty: the default).
    std::string writableDir;
    /// Initial window size in pixels (the design area is fitted show-all; the window can be resized).
    int windowWidth = 450;
    /// Initial window height in pixels.
    int windowHeight = 800;
};

/// The desktop loop: a resizable window titled by the app's view name, letterboxed drawing, the left mouse
/// button as touch 0, Escape (and Backspace when no text field has the focus) as the back key, the arrow keys
/// as tilt while held, minimise and restore as background and foreground, and SDL_mixer sound. The keyboard is a
/// physical one: a text field on screen holds the focus and gets the typed text, through the IME too. Alerts open
/// in the window (ui::AlertView) are drawn over every frame and take the mouse and keys while the game runs on
/// under them. The frame step is clamped to 0.1 s after a stall.
class DesktopRunner {
public:
    /// Keeps the options for run().
    explicit DesktopRunner(const DesktopOptions& options = DesktopOptions()) : m_options(options) {}

    /// Starts the app and runs until the director ends or the window closes; the process exit status.
    int run(Application& app);

private:
    DesktopOptions m_options;
};

} // namespace engine
