#pragma once
// An alert drawn in the game's own window, for hosts that have no dialogs of their own to show.

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class LayerColor;
class Renderer;
} // namespace engine

namespace engine::ui {

/// A modal alert over the whole design area: a dimmed cover and a panel with the title, the message and one or
/// two buttons, in the bundled font. It is not part of any scene: open() puts it above everything, the backend
/// draws the open alerts over each frame and sends the newest one its mouse and keys, and nothing reaches the scene
/// meanwhile, while the game goes on running under it. It answers once, and only on the player's choice: a click on
/// a button, Return for OK, Escape for cancel (or for the only button of an alert without a cancel button).
class AlertView : public Node {
public:
    /// The player's choice.
    enum class Answer { Ok, Cancel };
    /// Hears the choice, after the alert has closed.
    using AnswerCallback = std::function<void(Answer)>;

    /// An alert with the button texts ok and cancel (no cancel button when cancel is empty).
    static AlertView* create(const std::string& title, const std::string& message, const std::string& ok,
                             const std::string& cancel, AnswerCallback onAnswer);

    using Node::init;
    /// Builds the cover, the panel, its texts and buttons.
    bool init(const std::string& title, const std::string& message, const std::string& ok, const std::string& cancel,
              AnswerCallback onAnswer);

    /// Shows the alert above the scene and every alert already open; it takes the input from them until answered.
    void open();
    /// Whether it is open (shown and not yet answered).
    bool isOpen() const;

    /// The mouse button went down at a design point: a button under it is pressed.
    void pointerDown(const Vec2& designPoint);
    /// The held mouse moved: the pressed button shows pressed only while the pointer is over it.
    void pointerMoved(const Vec2& designPoint);
    /// The mouse button came up: a release over the pressed button answers with it.
    void pointerUp(const Vec2& designPoint);
    /// The Return key: OK.
    void pressReturn();
    /// The Escape key: cancel, or the only button.
    void pressEscape();

    /// The centre of the button for answer, in design space (the OK button's for a cancel the alert lacks).
    Vec2 buttonCentre(Answer answer) const;
    /// Whether the alert has a cancel button.
    bool hasCancel() const { return m_cancelButton != nullptr; }

    /// The alert that takes the input now (the newest open one), or null.
    static AlertView* front();
    /// Draws every open alert, oldest first, over what the renderer holds.
    static void drawOpen(Renderer& renderer);
    /// Closes every open alert without an answer (the program is ending).
    static void closeAll();

protected:
    AlertView() = default;

private:
    LayerColor* makeButton(const std::string& text, bool primary, float width);
    LayerColor* buttonAt(const Vec2& designPoint) const;
    void showPressed(LayerColor* button, bool pressed);
    void answer(Answer answer);

    LayerColor* m_okButton = nullptr;     // a child of the panel
    LayerColor* m_cancelButton = nullptr; // a child of the panel, or null
    LayerColor* m_pressed = nullptr;      // the button the mouse went down on
    AnswerCallback m_onAnswer;
    bool m_answered = false;
};

} // namespace engine::ui
