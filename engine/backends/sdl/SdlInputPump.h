#pragma once
// SDL's events as the engine's input: the mouse, the keys, the tilt keys, typed text and the IME, and the
// alerts drawn in the window.

#include <SDL.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/Geometry.h"

namespace engine {

/// Turns SDL events into the engine's input queue and feeds the focused text field. The left mouse button is
/// touch 0; Escape is the back key, and so is Backspace while no field has the focus; the arrow keys tilt the
/// device while held. The focused field gets the typed text, the IME's composition, Backspace and Return, and a
/// click anywhere first commits the syllable being composed, so whatever the click does sees the text as shown.
/// While an alert is open (ui::AlertView::front) the mouse and keys go to it alone, and the scene hears nothing.
///
/// Input methods see keys before the window does, and some keep Backspace and Return for themselves even with
/// nothing to compose (they hand them back by a route SDL ignores): rawKeyPress lets the pump see those presses
/// anyway. And when a field takes or drops a composition on its own, the IME still holds it: the pump resets the
/// IME and drops the IME's later commit of that same text.
class SdlInputPump {
public:
    /// Maps a window position to a design point; false over a letterbox bar.
    using ToDesign = std::function<bool(int x, int y, Vec2& out)>;
    /// Switches SDL's text input, and with it the IME, on or off.
    using TextInputSwitch = std::function<void(bool on)>;

    /// A pump that maps positions with toDesign and switches text input with textInput (which starts off).
    SdlInputPump(ToDesign toDesign, TextInputSwitch textInput);

    /// Handles one event; quitting and window events are the runner's.
    void handle(const SDL_Event& event);
    /// A press of key as the window saw it before any IME: before its own SDL_KEYDOWN, which may never come.
    void rawKeyPress(SDL_Keycode key);
    /// After the pending events: settles a press the IME kept, queues a tilt sample of the held arrow keys stamped
    /// timestamp, and switches text input on exactly while a field has the focus and no alert is open.
    void finishEvents(double timestamp);
    /// Switches text input to match the focused field and the open alerts (TextInputSink::onTextInputWanted).
    void syncTextInput();
    /// A field finished with the IME's composition on its own (TextInputSink::onCompositionSettled).
    void compositionSettled(const std::string& composition);

private:
    struct RawPress {
        SDL_Keycode key;
        bool imeComposing;
    };

    void handleMouse(const SDL_Event& e);
    void handleKey(SDL_Keycode key, bool pressed, bool repeat);
    void handleText(const std::string& text);
    void handleEditing(const std::string& text);
    void settleRawPress();
    void cancelTouchUnderAlert();
    void queueTilt(double timestamp);

    ToDesign m_toDesign;
    TextInputSwitch m_textInput;
    bool m_textInputOn = false;
    bool m_touching = false;
    bool m_pointerOnAlert = false;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    bool m_tilting = false;
    // What the IME is composing, as its last editing event said.
    std::string m_imeComposition;
    // The IME's commit that a field has already taken or dropped.
    std::string m_ignoredCommit;
    std::optional<RawPress> m_rawPress;
    // Keys whose press went to a field or an alert: their release must not reach the scene either.
    std::set<SDL_Keycode> m_eatenKeys;
};

} // namespace engine
