#pragma once
// A one-line text field on a stretched background picture.

#include <string>

#include "engine/ui/TextInputSink.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
} // namespace engine

namespace engine::ui {

class EditBoxDelegate;

/// A text field: a tap on it takes the text focus, the backend then feeds it typed text (TextInputSink), and the
/// return key or a tap elsewhere ends editing. With a physical keyboard (TextInputSink::hasPhysicalKeyboard) the
/// field instead takes the focus as it enters the stage and keeps it while it is there. The length limit counts
/// characters (code points), not bytes: typing past it is refused and a paste is cut at a whole character; a
/// syllable being composed counts as the one character it will be. The IME's composition is drawn underlined where
/// it will land, followed by a blinking caret while the field has the focus; whatever ends or confirms the editing
/// takes the text as shown, composition included. Without text it shows the placeholder.
class EditBox : public Widget, public TextInputSink {
public:
    /// How the keyboard lays text out.
    enum class InputMode { Any, SingleLine };
    /// What the keyboard may do with the text.
    enum class InputFlag { None, Sensitive, Password };
    /// The label of the keyboard's return key.
    enum class ReturnType { Default, Done };

    /// A box of the given size on the image at backgroundImage, stretched to fill it (no image when empty).
    static EditBox* create(const Size& size, const std::string& backgroundImage);
    ~EditBox() override;

    using Widget::init;
    /// Sets the size and background.
    bool init(const Size& size, const std::string& backgroundImage);

    /// Sets the box size; the background stretches along.
    void setContentSize(const Size& size) override;
    /// Replaces the text (cut to the length limit); the delegate hears nothing.
    void setText(const std::string& text);
    /// The text (without any IME composition in progress).
    const std::string& getText() const { return m_text; }
    /// Sets the text colour.
    void setFontColor(const Color3B& color);
    /// Sets the text size in points.
    void setFontSize(float size);
    /// Sets the text shown while the box is empty.
    void setPlaceHolder(const std::string& text);
    /// The text shown while the box is empty.
    const std::string& getPlaceHolder() const { return m_placeholder; }
    /// Sets the placeholder's colour.
    void setPlaceholderFontColor(const Color3B& color);
    /// Sets the placeholder's size in points.
    void setPlaceholderFontSize(float size);
    /// Sets the most characters the text may hold (0 or less: no limit); longer text is cut.
    void setMaxLength(int characters);
    /// The most characters the text may hold (0: no limit).
    int getMaxLength() const { return m_maxLength; }
    /// Sets the input mode (single line: line breaks are dropped from typed text).
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    /// The input mode.
    InputMode getInputMode() const { return m_inputMode; }
    /// Sets the keyboard's flag (a hint for on-screen keyboards).
    void setInputFlag(InputFlag flag) { m_inputFlag = flag; }
    /// The keyboard's flag.
    InputFlag getInputFlag() const { return m_inputFlag; }
    /// Sets the return key's label (a hint for on-screen keyboards).
    void setReturnType(ReturnType type) { m_returnType = type; }
    /// The return key's label.
    ReturnType getReturnType() const { return m_returnType; }
    /// Sets who hears the editing (not retained; null for no one).
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    /// Who hears the editing.
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    /// Takes the text focus (as a tap on the box does).
    void beginEditing();
    /// Lets go of the text focus.
    void endEditing();
    /// Whether the box has the text focus.
    bool isEditing() const { return hasFocus(); }
    /// The IME composition shown after the text, or empty.
    const std::string& getComposition() const { return m_composition; }
    /// The text drawn now: the text and composition, or the placeholder when both are empty.
    std::string getShownText() const;
    /// The caret, a child drawn at the insertion point while the box has the focus.
    const Node* getCaret() const;

    /// Adds typed or pasted text, cut at the length limit; the delegate hears the change if anything was added.
    void insertText(const std::string& utf8) override;
    /// Drops the composition if there is one (the IME is told), otherwise deletes the last character; the delegate
    /// hears the change if there was one.
    void deleteBackward() override;
    /// Shows the IME composition after the text (not while the text is full).
    void setComposition(const std::string& utf8) override;
    /// Adds the composition to the text as shown (the IME is told); the delegate hears the change.
    void commitComposition() override;
    /// The return key: the composition is kept and editing ends (it goes on with a physical keyboard), then the
    /// delegate hears the return.
    void done() override;

    /// Clips the text to the box while drawing.
    void visit(Renderer& renderer, const AffineTransform& parentToDesign) override;
    /// With a physical keyboard, takes the focus (when shown).
    void onEnter() override;
    /// Lets go of the focus quietly when the box leaves the stage; a composition still open is dropped.
    void onExit() override;

protected:
    EditBox() = default;
    /// A tap on the box takes the focus.
    void onPressStateEnded(const Vec2& point) override;
    /// A tap elsewhere keeps the composition and ends editing (not with a physical keyboard).
    void onTouchMissed(const Vec2& point) override;
    /// Another field took the focus.
    void focusLost() override;

private:
    void rebuildLabels();
    void refreshLabels();
    void layoutBackground();
    void notifyChanged();
    void restartCaret();
    size_t roomLeft() const;

    Sprite* m_background = nullptr;      // a child of this node
    Label* m_textLabel = nullptr;        // a child of this node
    Label* m_compositionLabel = nullptr; // a child of this node
    Label* m_placeholderLabel = nullptr; // a child of this node
    LayerColor* m_underline = nullptr;   // a child of this node, under the composition
    LayerColor* m_caret = nullptr;       // a child of this node
    EditBoxDelegate* m_delegate = nullptr;
    std::string m_text;
    std::string m_composition;
    std::string m_placeholder;
    Color3B m_fontColor = Color3B::WHITE;
    Color3B m_placeholderColor = Color3B::GRAY;
    float m_fontSize = 24.f;
    float m_placeholderFontSize = 24.f;
    int m_maxLength = 0;
    InputMode m_inputMode = InputMode::SingleLine;
    InputFlag m_inputFlag = InputFlag::None;
    ReturnType m_returnType = ReturnType::Default;
};

} // namespace engine::ui
