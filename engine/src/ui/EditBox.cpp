/*
 * Holds a line or block of editable text and shows it, or a placeholder, in two labels over an
 * optional background picture. Typed text comes in through insertText, deleteBackward and
 * setComposition, is cleaned and cut to the length limit, and then goes to the labels and the
 * delegate. The unfinished composition is kept apart from m_text and shown after it until it is
 * committed or dropped. Editing starts with a tap and ends on done, on a touch elsewhere or when
 * focus is lost.
 */
#include "engine/ui/EditBox.h"

#include "Utf8.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine::ui {

namespace {
/// Space between the box's left edge and its text.
constexpr float kTextInset = 10.f;
} // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage) {
    return finishCreate(new (std::nothrow) EditBox(), [&](EditBox* e) { return e->init(size, backgroundImage); });
}

EditBox::~EditBox() = default;

bool EditBox::init(const Size& size, const std::string& backgroundImage) {
    if (!Widget::init())
        return false;
    if (!backgroundImage.empty()) {
        m_background = Sprite::create(backgroundImage);
        if (m_background) {
            // Anchored at its lower left corner, the picture can be scaled to the box without
            // moving. Its order of -1 puts it behind the labels at 1.
            m_background->setAnchorPoint(Vec2::ZERO);
            Node::addChild(m_background, -1);
        }
    }
    setContentSize(size);
    rebuildLabels();
    return true;
}

// Also runs from init before the labels exist, so both helpers accept null children.
void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    layoutBackground();
    refreshLabels();
}

void EditBox::layoutBackground() {
    if (!m_background)
        return;
    const Size& image = m_background->getContentSize();
    const Size& box = getContentSize();
    m_background->setPosition(Vec2::ZERO);
    // An image 200 wide in a box 300 wide is scaled by 1.5. An image with no width or height keeps
    // scale 1 on that axis, which avoids dividing by zero.
    m_background->setScale(image.width > 0.f ? box.width / image.width : 1.f,
                           image.height > 0.f ? box.height / image.height : 1.f);
}

void EditBox::rebuildLabels() {
    // Labels have a fixed size once made, so a new size means new labels.
    if (m_textLabel)
        m_textLabel->removeFromParent();
    if (m_placeholderLabel)
        m_placeholderLabel->removeFromParent();
    // Without a font rasteriser the labels can't be made; the box still edits, it just shows no text.
    m_textLabel = Label::createWithSystemFont("", "", m_fontSize);
    m_placeholderLabel = Label::createWithSystemFont(m_placeholder, "", m_placeholderFontSize);
    for (Label* label : {m_textLabel, m_placeholderLabel}) {
        if (!label)
            continue;
        // Anchored at the left middle, so placing a label at half the box height centres it
        // vertically.
        label->setAnchorPoint(Vec2(0.f, 0.5f));
        Node::addChild(label, 1);
    }
    refreshLabels();
}

// Copies the whole text state to the labels and shows just one of them. Each change to text,
// colour or composition must end here to become visible.
void EditBox::refreshLabels() {
    const Vec2 origin(kTextInset, getContentSize().height * 0.5f);
    // A composition alone already hides the placeholder, though m_text is still empty.
    const bool empty = m_text.empty() && m_composition.empty();
    if (m_textLabel) {
        m_textLabel->setString(m_text + m_composition);
        m_textLabel->setColor(m_fontColor);
        m_textLabel->setPosition(origin);
        m_textLabel->setVisible(!empty);
    }
    if (m_placeholderLabel) {
        m_placeholderLabel->setString(m_placeholder);
        m_placeholderLabel->setColor(m_placeholderColor);
        m_placeholderLabel->setPosition(origin);
        m_placeholderLabel->setVisible(empty);
    }
}

std::string EditBox::getShownText() const {
    if (m_text.empty() && m_composition.empty())
        return m_placeholder;
    return m_text + m_composition;
}

// Sets the text from code, so the delegate is not told. Cleaning comes before cutting, so the
// limit applies to the characters that remain.
void EditBox::setText(const std::string& text) {
    m_text = utf8::sanitize(text, m_inputMode == InputMode::SingleLine);
    if (m_maxLength > 0)
        m_text = utf8::prefix(m_text, static_cast<size_t>(m_maxLength));
    refreshLabels();
}

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    refreshLabels();
}

void EditBox::setFontSize(float size) {
    m_fontSize = size;
    rebuildLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = color;
    refreshLabels();
}

void EditBox::setPlaceholderFontSize(float size) {
    m_placeholderFontSize = size;
    rebuildLabels();
}

void EditBox::setMaxLength(int characters) {
    // Zero or a negative number means no limit.
    m_maxLength = characters > 0 ? characters : 0;
    // Text already in the box is shortened to a new limit at once, without telling the delegate.
    if (m_maxLength > 0)
        m_text = utf8::prefix(m_text, static_cast<size_t>(m_maxLength));
    refreshLabels();
}

size_t EditBox::roomLeft() const {
    // The largest size_t stands for no limit, so insertText can pass the result straight to
    // utf8::prefix.
    if (m_maxLength <= 0)
        return static_cast<size_t>(-1);
    const size_t used = utf8::length(m_text);
    const auto limit = static_cast<size_t>(m_maxLength);
    // With a limit of 10 and 7 used, 3 are left. The comparison keeps the unsigned subtraction
    // from wrapping.
    return used >= limit ? 0 : limit - used;
}

// --- Editing -------------------------------------------------------------------------------------------------

void EditBox::beginEditing() {
    if (hasFocus())
        return;
    // The guard holds a reference, so the box outlives a delegate that drops it during the
    // callback.
    RefGuard<EditBox> self(this);
    takeFocus();
    // Focus is checked again, so the delegate hears of a start only if the box really got it.
    if (hasFocus() && m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!hasFocus())
        return;
    RefGuard<EditBox> self(this);
    // An unfinished composition is dropped, not committed, when editing ends.
    m_composition.clear();
    refreshLabels();
    releaseFocus();
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

// Does the same tidying as endEditing but does not call releaseFocus.
void EditBox::focusLost() {
    m_composition.clear();
    refreshLabels();
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

// Commits typed text. It takes the place of the composition, and what exceeds the limit is cut:
// with 8 of 10 used, "abc" adds "ab".
void EditBox::insertText(const std::string& utf8Text) {
    const std::string clean = utf8::sanitize(utf8Text, m_inputMode == InputMode::SingleLine);
    const std::string accepted = utf8::prefix(clean, roomLeft());
    m_composition.clear();
    // Nothing was added, so the delegate is not told, but the labels still have to lose the
    // composition.
    if (accepted.empty()) {
        refreshLabels();
        return;
    }
    m_text += accepted;
    notifyChanged();
}

// Drops any composition and also removes the last character of the committed text.
void EditBox::deleteBackward() {
    m_composition.clear();
    if (m_text.empty()) {
        refreshLabels();
        return;
    }
    utf8::popBack(m_text);
    notifyChanged();
}

void EditBox::setComposition(const std::string& utf8Text) {
    // A full box takes no more characters, so a syllable being composed would only vanish on commit.
    m_composition = roomLeft() == 0 ? std::string() : utf8::sanitize(utf8Text, true);
    refreshLabels();
}

// The delegate gets the end of editing first and the return second. If the box had no focus, it
// gets only the return.
void EditBox::done() {
    RefGuard<EditBox> self(this);
    endEditing();
    if (m_delegate)
        m_delegate->editBoxReturn(this);
}

void EditBox::notifyChanged() {
    // The labels are brought up to date first, so the delegate finds the box already showing the
    // new text.
    refreshLabels();
    if (!m_delegate)
        return;
    RefGuard<EditBox> self(this);
    // The delegate gets a reference to m_text itself, so calling setText from the callback also
    // changes the string it was given.
    m_delegate->editBoxTextChanged(this, m_text);
}

// --- Touches and stage ---------------------------------------------------------------------------------------

void EditBox::onPressStateEnded(const Vec2& point) {
    RefGuard<EditBox> self(this);
    // Taken before the base class handles the release, since that may change the highlight.
    const bool tapped = isHighlighted() && isTouchablePoint(point);
    Widget::onPressStateEnded(point);
    // The base call may have led to the box leaving the stage, in which case it must not take
    // focus.
    if (tapped && isRunning())
        beginEditing();
}

void EditBox::onTouchMissed(const Vec2&) {
    endEditing();
}

void EditBox::onExit() {
    m_composition.clear();
    // Releases focus directly rather than through endEditing, so this method itself makes no call
    // to the delegate.
    releaseFocus();
    Widget::onExit();
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parentToDesign) {
    if (!isVisible())
        return;
    const AffineTransform toDesign = parentToDesign.concat(getNodeToParentTransform());
    // The clip cuts off text longer than the box. Each pushClip needs its popClip, or later nodes
    // would be clipped too.
    renderer.pushClip(toDesign.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    visitChildrenAndSelf(renderer, toDesign);
    renderer.popClip();
}

} // namespace engine::ui
