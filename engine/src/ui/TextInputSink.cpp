/*
 * Keeps at most one sink focused through a file-wide pointer, and tells the host through one
 * shared callback when text input should start or stop.
 */
#include "engine/ui/TextInputSink.h"

namespace engine::ui {

namespace {
TextInputSink* g_focused = nullptr;
}

std::function<void(bool)> TextInputSink::onTextInputWanted;

TextInputSink::~TextInputSink() {
    // Quietly: a field going away mid-edit just stops taking text.
    if (g_focused == this) {
        g_focused = nullptr;
        if (onTextInputWanted)
            onTextInputWanted(false);
    }
}

TextInputSink* TextInputSink::focused() {
    return g_focused;
}

void TextInputSink::takeFocus() {
    if (g_focused == this)
        return;
    TextInputSink* previous = g_focused;
    g_focused = this;
    if (previous)
        previous->focusLost();
    // focusLost() may move the focus again, so the request goes out only if this sink still holds
    // it.
    if (g_focused == this && onTextInputWanted)
        onTextInputWanted(true);
}

void TextInputSink::releaseFocus() {
    if (g_focused != this)
        return;
    g_focused = nullptr;
    if (onTextInputWanted)
        onTextInputWanted(false);
}

} // namespace engine::ui
