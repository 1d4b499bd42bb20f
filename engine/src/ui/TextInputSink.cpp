/*
 * Keeps at most one field focused, in a pointer shared by all of them, and asks for or dismisses
 * text input through onTextInputWanted as that focus comes and goes.
 */
#include "engine/ui/TextInputSink.h"

namespace engine::ui {

namespace {
TextInputSink* g_focused = nullptr;
bool g_physicalKeyboard = false;
} // namespace

std::function<void(bool)> TextInputSink::onTextInputWanted;
std::function<void(const std::string&)> TextInputSink::onCompositionSettled;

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
    // Set before focusLost runs, so the old field already sees itself without focus and its
    // callbacks may give the focus to yet another field. The check below then leaves the request
    // for input to whoever holds it.
    g_focused = this;
    if (previous)
        previous->focusLost();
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

bool TextInputSink::hasPhysicalKeyboard() {
    return g_physicalKeyboard;
}

void TextInputSink::setPhysicalKeyboard(bool present) {
    g_physicalKeyboard = present;
}

void TextInputSink::settleComposition(const std::string& composition) {
    if (!composition.empty() && onCompositionSettled)
        onCompositionSettled(composition);
}

} // namespace engine::ui
