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
    /// The character before the end is deleted (the backspace key).
    virtual void deleteBackward() = 0;
    /// The IME's text being composed (UTF-8; empty when there is none); shown but not yet part of the text.
    virtual void setComposition(const std::string& utf8) = 0;
    /// The return ("done") key.
    virtual void done() = 0;

    /// The sink that has the focus, or null (the desktop's backspace is the back key only while this is null).
    static TextInputSink* focused();
    /// Called with true when a sink takes the focus and false when it lets go: the backend starts and stops its
    /// text input (and the on-screen keyboard or IME window) here. Empty by default.
    static std::function<void(bool wanted)> onTextInputWanted;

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
};

} // namespace engine::ui
