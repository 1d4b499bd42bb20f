#include "SdlInputPump.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/ui/AlertView.h"
#include "engine/ui/TextInputSink.h"

namespace engine {

namespace {
// Arrow keys tilt the "device" by about half a g per axis.
constexpr double TILT = 0.5;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

bool isReturn(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}
} // namespace

SdlInputPump::SdlInputPump(ToDesign toDesign, TextInputSwitch textInput)
    : m_toDesign(std::move(toDesign)), m_textInput(std::move(textInput)) {}

void SdlInputPump::handle(const SDL_Event& e) {
    if (m_rawPress) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == m_rawPress->key) {
            // The IME let the press through after all; it is handled as itself.
            m_rawPress.reset();
        } else {
            settleRawPress();
        }
    }
    cancelTouchUnderAlert();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    case SDL_TEXTINPUT:
        handleText(e.text.text);
        break;
    case SDL_TEXTEDITING:
        handleEditing(e.edit.text);
        break;
    default:
        break;
    }
}

void SdlInputPump::rawKeyPress(SDL_Keycode key) {
    settleRawPress();
    if (key == SDLK_BACKSPACE || isReturn(key))
        m_rawPress = RawPress{key, !m_imeComposition.empty()};
}

void SdlInputPump::settleRawPress() {
    if (!m_rawPress)
        return;
    const RawPress press = *m_rawPress;
    m_rawPress.reset();
    // The IME kept the press. With a syllable to work on it used Backspace on that; with nothing composed, the
    // key was meant for the field.
    if (press.key == SDLK_BACKSPACE && press.imeComposing)
        return;
    handleKey(press.key, true, false);
}

void SdlInputPump::finishEvents(double timestamp) {
    settleRawPress();
    cancelTouchUnderAlert();
    if (!ui::AlertView::front())
        queueTilt(timestamp);
    syncTextInput();
}

void SdlInputPump::syncTextInput() {
    // The IME would keep Return from an alert, and an alert takes no text.
    const bool wanted = ui::TextInputSink::focused() && !ui::AlertView::front();
    if (wanted == m_textInputOn)
        return;
    m_textInputOn = wanted;
    if (!wanted)
        m_imeComposition.clear();
    m_textInput(wanted);
}

void SdlInputPump::compositionSettled(const std::string& composition) {
    m_ignoredCommit = composition;
    m_imeComposition.clear();
    if (m_textInputOn) {
        // Off and on again resets the IME: it forgets (or commits, which is then ignored) what it composed.
        m_textInput(false);
        m_textInput(true);
    }
}

void SdlInputPump::cancelTouchUnderAlert() {
    if (!m_touching || !ui::AlertView::front())
        return;
    m_touching = false;
    dispatcher()->queueTouch(TouchPhase::Cancelled, 0, Vec2());
}

void SdlInputPump::handleMouse(const SDL_Event& e) {
    ui::AlertView* alert = ui::AlertView::front();
    Vec2 p;
    if (e.type == SDL_MOUSEMOTION) {
        const bool inside = m_toDesign(e.motion.x, e.motion.y, p);
        if (m_pointerOnAlert && alert) {
            alert->pointerMoved(inside ? p : Vec2(-1.f, -1.f));
        } else if (m_touching && inside) {
            dispatcher()->queueTouch(TouchPhase::Moved, 0, p);
        }
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT)
        return;
    const bool inside = m_toDesign(e.button.x, e.button.y, p);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (alert) {
            m_pointerOnAlert = true;
            alert->pointerDown(inside ? p : Vec2(-1.f, -1.f));
            return;
        }
        if (!inside)
            return;
        // Whatever the click does, it sees the field as the player does, with the syllable being composed.
        if (ui::TextInputSink* sink = ui::TextInputSink::focused())
            sink->commitComposition();
        m_touching = true;
        dispatcher()->queueTouch(TouchPhase::Began, 0, p);
        return;
    }
    if (m_pointerOnAlert) {
        m_pointerOnAlert = false;
        if (alert)
            alert->pointerUp(inside ? p : Vec2(-1.f, -1.f));
        return;
    }
    if (!m_touching)
        return;
    m_touching = false;
    // Let go over a bar: the touch is taken away rather than ended somewhere it never was.
    if (inside) {
        dispatcher()->queueTouch(TouchPhase::Ended, 0, p);
    } else {
        dispatcher()->queueTouch(TouchPhase::Cancelled, 0, Vec2());
    }
}

void SdlInputPump::handleKey(SDL_Keycode key, bool pressed, bool repeat) {
    switch (key) {
    case SDLK_LEFT:
        m_left = pressed;
        return;
    case SDLK_RIGHT:
        m_right = pressed;
        return;
    case SDLK_UP:
        m_up = pressed;
        return;
    case SDLK_DOWN:
        m_down = pressed;
        return;
    default:
        break;
    }
    if (pressed) {
        m_eatenKeys.erase(key);
    } else if (m_eatenKeys.erase(key) > 0) {
        return;
    }
    if (ui::AlertView* alert = ui::AlertView::front()) {
        if (!pressed)
            return;
        m_eatenKeys.insert(key);
        if (repeat)
            return;
        if (isReturn(key)) {
            alert->pressReturn();
        } else if (key == SDLK_ESCAPE) {
            alert->pressEscape();
        }
        return;
    }
    ui::TextInputSink* sink = ui::TextInputSink::focused();
    if (sink && (key == SDLK_BACKSPACE || isReturn(key))) {
        if (!pressed)
            return;
        m_eatenKeys.insert(key);
        if (key == SDLK_BACKSPACE) {
            sink->deleteBackward();
        } else if (!repeat) {
            sink->done();
        }
        return;
    }
    if (repeat)
        return;
    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE) {
        dispatcher()->queueKey(static_cast<int>(KeyCode::Back), pressed);
    } else if (!isReturn(key)) {
        dispatcher()->queueKey(static_cast<int>(key), pressed);
    }
}

void SdlInputPump::handleText(const std::string& text) {
    if (!m_ignoredCommit.empty()) {
        const bool echo = text == m_ignoredCommit;
        m_ignoredCommit.clear();
        if (echo)
            return;
    }
    m_imeComposition.clear();
    if (ui::AlertView::front())
        return;
    if (ui::TextInputSink* sink = ui::TextInputSink::focused())
        sink->insertText(text);
}

void SdlInputPump::handleEditing(const std::string& text) {
    // A new syllable: the IME has let go of the one a field took, without committing it.
    if (!text.empty())
        m_ignoredCommit.clear();
    m_imeComposition = text;
    if (ui::AlertView::front())
        return;
    if (ui::TextInputSink* sink = ui::TextInputSink::focused())
        sink->setComposition(text);
}

void SdlInputPump::queueTilt(double timestamp) {
    const bool held = m_left || m_right || m_up || m_down;
    // One level sample after the keys are let go, so the game sees the device come back flat.
    if (!held && !m_tilting)
        return;
    m_tilting = held;
    const double x = (m_right ? TILT : 0.0) - (m_left ? TILT : 0.0);
    const double y = (m_up ? TILT : 0.0) - (m_down ? TILT : 0.0);
    dispatcher()->queueAcceleration(x, y, -1.0, timestamp);
}

} // namespace engine
