#pragma once
// Where typed text goes: the one text field that has the focus.

#include <functional>
#include <string>

namespace engine::ui {

/// Receives text from the backend (the desktop's text input and IME, or the headless player's typing). At most one
/// sink has the focus at a time; backends feed focused() and ask it nothing else.
class TextInputSink {
public:
    virtual ~TextInputSink();

    /// Committed text (UTF-8) typed at the end of the field.
    virtual void insertText(const std::string& utf8) = 0;
    /// The backspace key: the IME composition shown goes first, otherwise the character before the end.
    virtual void deleteBackward() = 0;
    /// The IME's text being composed (UTF-8; empty when there is none); shown but not yet part of the text.
    virtual void setComposition(const std::string& utf8) = 0;
    /// The composition shown becomes part of the text, as the player sees it (a click, the done key, letting go of
    /// the focus); nothing when there is none.
    virtual void commitComposition() = 0;
    /// The return ("done") key.
    virtual void done() = 0;

    /// The sink that has the focus, or null (the desktop's backspace is the back key only while this is null).
    static TextInputSink* focused();
    /// Called with true when a sink takes the focus and false when it lets go: the backend starts and stops its
    /// text input (and the on-screen keyboard or IME window) here. Empty by default.
    static std::function<void(bool wanted)> onTextInputWanted;
    /// Called when a sink finished with the IME's composition on its own (took it into its text or dropped it): the
    /// IME still holds it, so the backend resets the IME and ignores the IME's own later commit of that text, which
    /// would otherwise land a second time, or in the next field. Empty by default.
    static std::function<void(const std::string& composition)> onCompositionSettled;

    /// Whether a physical keyboard is always there (the desktop): then a field takes the focus when it enters the
    /// stage and keeps it until it leaves, through taps elsewhere and the done key. Off by default, as on a phone,
    /// whose keyboard comes with a tap on the field and goes with a tap elsewhere.
    static bool hasPhysicalKeyboard();
    /// Sets whether a physical keyboard is always there (the backend, before any field enters the stage).
    static void setPhysicalKeyboard(bool present);

protected:
    TextInputSink() = default;
    /// Takes the focus; the previous holder hears focusLost first.
    void takeFocus();
    /// Lets go of the focus if this sink holds it.
    void releaseFocus();
    /// Whether this sink holds the focus.
    bool hasFocus() const { return focused() == this; }
    /// Another sink took the focus away.
    virtual void focusLost() {}
    /// Tells the backend that this sink is done with the IME's composition (see onCompositionSettled).
    static void settleComposition(const std::string& composition);
};

} // namespace engine::ui
