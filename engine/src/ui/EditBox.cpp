/*
 * Holds a field's committed text apart from the syllable still being composed, and draws both with
 * labels, an underline and a caret recomputed from those strings. Edits to the committed text by
 * insertText, deleteBackward and commitComposition end in notifyChanged, which redraws before
 * telling the delegate; the setters only redraw. beginEditing and endEditing move the focus shared
 * by all fields, and the composition is committed when editing ends or focus is lost, but dropped
 * when the box leaves the stage.
 */
#include "engine/ui/EditBox.h"

#include <utility>

#include "EditBoxText.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine::ui {

namespace {
/// Space between the box's left edge and its text.
constexpr float kTextInset = 10.f;
/// The caret's width and its distance from the last character, and half of its blink period in seconds.
constexpr float kCaretWidth = 2.f;
constexpr float kCaretGap = 2.f;
constexpr float kCaretHalfPeriod = 0.5f;
/// Thickness of the line under the syllable being composed.
constexpr float kUnderline = 2.f;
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
            m_background->setAnchorPoint(Vec2::ZERO);
            Node::addChild(m_background, -1);
        }
    }
    m_underline = LayerColor::create(Color4B::BLACK, 0.f, kUnderline);
    m_caret = LayerColor::create(Color4B::BLACK, kCaretWidth, m_fontSize);
    for (LayerColor* mark : {m_underline, m_caret}) {
        mark->setVisible(false);
        Node::addChild(mark, 2);
    }
    // The labels don't exist yet, so this pass places the background and marks; rebuildLabels then
    // makes the labels and lays everything out again.
    setContentSize(size);
    rebuildLabels();
    return true;
}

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
    // Each axis is stretched on its own: a 100 by 50 image in a 200 by 40 box gets scales 2 and
    // 0.8. An image side of zero keeps scale 1 instead of dividing by zero.
    m_background->setScale(image.width > 0.f ? box.width / image.width : 1.f,
                           image.height > 0.f ? box.height / image.height : 1.f);
}

void EditBox::rebuildLabels() {
    // Labels have a fixed size once made, so a new size means new labels.
    for (Label* label : {m_textLabel, m_compositionLabel, m_placeholderLabel})
        if (label)
            label->removeFromParent();
    // Without a font rasteriser the labels can't be made; the box still edits, it just shows no text.
    m_textLabel = Label::createWithSystemFont("", "", m_fontSize);
    m_compositionLabel = Label::createWithSystemFont("", "", m_fontSize);
    m_placeholderLabel = Label::createWithSystemFont(m_placeholder, "", m_placeholderFontSize);
    for (Label* label : {m_textLabel, m_compositionLabel, m_placeholderLabel}) {
        if (!label)
            continue;
        label->setAnchorPoint(Vec2(0.f, 0.5f));
        Node::addChild(label, 1);
    }
    refreshLabels();
}

// Works from left to right, each part starting where the one before it ends. With text 80 wide and
// a composition 12 wide, the composition starts at 10 + 80 = 90 and the caret at 90 + 12 + 2 =
// 104.
void EditBox::refreshLabels() {
    const Vec2 origin(kTextInset, getContentSize().height * 0.5f);
    const bool empty = m_text.empty() && m_composition.empty();
    // The composition is drawn on its own just after the text, so it sits where committing will put it.
    float x = origin.x;
    float compositionWidth = 0.f;
    if (m_textLabel) {
        m_textLabel->setString(m_text);
        m_textLabel->setColor(m_fontColor);
        m_textLabel->setPosition(origin);
        m_textLabel->setVisible(!m_text.empty());
        if (!m_text.empty())
            x += m_textLabel->getContentSize().width;
    }
    if (m_compositionLabel) {
        m_compositionLabel->setString(m_composition);
        m_compositionLabel->setColor(m_fontColor);
        m_compositionLabel->setPosition(Vec2(x, origin.y));
        m_compositionLabel->setVisible(!m_composition.empty());
        if (!m_composition.empty())
            compositionWidth = m_compositionLabel->getContentSize().width;
    }
    if (m_underline) {
        m_underline->setColor(m_fontColor);
        m_underline->setContentSize(Size(compositionWidth, kUnderline));
        m_underline->setPosition(Vec2(x, origin.y - m_fontSize * 0.5f - kUnderline));
        m_underline->setVisible(compositionWidth > 0.f);
    }
    // Only place, size and colour are set here; restartCaret decides whether the caret shows.
    if (m_caret) {
        m_caret->setColor(m_fontColor);
        m_caret->setContentSize(Size(kCaretWidth, m_fontSize));
        m_caret->setPosition(Vec2(x + compositionWidth + kCaretGap, origin.y - m_fontSize * 0.5f));
    }
    if (m_placeholderLabel) {
        m_placeholderLabel->setString(m_placeholder);
        m_placeholderLabel->setColor(m_placeholderColor);
        m_placeholderLabel->setPosition(origin);
        m_placeholderLabel->setVisible(empty);
    }
}

const Node* EditBox::getCaret() const {
    return m_caret;
}

std::string EditBox::getShownText() const {
    if (m_text.empty() && m_composition.empty())
        return m_placeholder;
    return m_text + m_composition;
}

void EditBox::setText(const std::string& text) {
    m_text = editText::sanitize(text, m_inputMode == InputMode::SingleLine);
    if (m_maxLength > 0)
        m_text = editText::prefix(m_text, static_cast<size_t>(m_maxLength));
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

// Zero or less means no limit and is stored as 0. A lower limit cuts text already held: 3 turns
// hello into hel, without a call to the delegate.
void EditBox::setMaxLength(int characters) {
    m_maxLength = characters > 0 ? characters : 0;
    if (m_maxLength > 0)
        m_text = editText::prefix(m_text, static_cast<size_t>(m_maxLength));
    refreshLabels();
}

// Counts characters of the committed text only, not the composition. The largest size_t stands for
// no limit, and the comparison keeps the unsigned subtraction from wrapping: limit 10 with 8 used
// gives 2, with 10 used gives 0.
size_t EditBox::roomLeft() const {
    if (m_maxLength <= 0)
        return static_cast<size_t>(-1);
    const size_t used = editText::length(m_text);
    const auto limit = static_cast<size_t>(m_maxLength);
    return used >= limit ? 0 : limit - used;
}

// --- Editing -------------------------------------------------------------------------------------------------

void EditBox::beginEditing() {
    if (hasFocus())
        return;
    // Callbacks below may drop the last reference to the box, so it holds one on itself until the
    // method returns.
    RefGuard<EditBox> self(this);
    takeFocus();
    // takeFocus calls focusLost on the previous field, whose delegate may move the focus again;
    // then this box must not report a beginning.
    if (!hasFocus())
        return;
    restartCaret();
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!hasFocus())
        return;
    RefGuard<EditBox> self(this);
    // Committed while the focus is still held. The delegate hears of the change and may itself end
    // the editing, so the focus is checked again to avoid reporting the end twice.
    commitComposition();
    if (!hasFocus())
        return;
    releaseFocus();
    restartCaret();
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

// Called by takeFocus once the focus has already moved to another field, so there is nothing to
// release and restartCaret just hides the caret.
void EditBox::focusLost() {
    RefGuard<EditBox> self(this);
    commitComposition();
    restartCaret();
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

void EditBox::restartCaret() {
    if (!m_caret)
        return;
    // Solid while the player types, blinking once they stop.
    m_caret->stopAllActions();
    m_caret->setVisible(hasFocus());
    if (!hasFocus())
        return;
    // Starting with the delay keeps the caret solid for half a second after each restart.
    m_caret->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(kCaretHalfPeriod), Hide::create(), DelayTime::create(kCaretHalfPeriod), Show::create()})));
}

// The arriving text replaces the composition, so that is cleared rather than committed. With limit
// 5 and abc held, xyz is cut to xy and gives abcxy.
void EditBox::insertText(const std::string& utf8Text) {
    const std::string clean = editText::sanitize(utf8Text, m_inputMode == InputMode::SingleLine);
    const std::string accepted = editText::prefix(clean, roomLeft());
    m_composition.clear();
    restartCaret();
    if (accepted.empty()) {
        refreshLabels();
        return;
    }
    m_text += accepted;
    notifyChanged();
}

void EditBox::deleteBackward() {
    restartCaret();
    if (!m_composition.empty()) {
        // The first delete drops the whole composition and leaves the committed text alone. The
        // member is emptied before the callback runs, so a nested call finds nothing to settle
        // again.
        settleComposition(std::exchange(m_composition, {}));
        refreshLabels();
        return;
    }
    if (m_text.empty())
        return;
    editText::popBack(m_text);
    notifyChanged();
}

void EditBox::setComposition(const std::string& utf8Text) {
    const std::string composition = editText::sanitize(utf8Text, true);
    if (roomLeft() == 0) {
        // A full box takes no more characters: a syllable composed there would only vanish when committed, so
        // the IME lets go of it at once.
        m_composition.clear();
        settleComposition(composition);
    } else {
        // Kept whole even if longer than the room left; commitComposition makes the cut.
        m_composition = composition;
    }
    restartCaret();
    refreshLabels();
}

void EditBox::commitComposition() {
    if (m_composition.empty())
        return;
    // Emptied before the callback, so a nested commit returns at the check above. Room is measured
    // only afterwards, against the text as it then stands.
    const std::string composition = std::exchange(m_composition, {});
    settleComposition(composition);
    const std::string accepted = editText::prefix(composition, roomLeft());
    if (accepted.empty()) {
        refreshLabels();
        return;
    }
    m_text += accepted;
    notifyChanged();
}

// With a physical keyboard the box keeps its focus and typing can go on; otherwise editing ends.
// The return is reported last, after any change or end.
void EditBox::done() {
    RefGuard<EditBox> self(this);
    if (hasPhysicalKeyboard()) {
        commitComposition();
    } else {
        endEditing();
    }
    if (m_delegate)
        m_delegate->editBoxReturn(this);
}

void EditBox::notifyChanged() {
    refreshLabels();
    if (!m_delegate)
        return;
    RefGuard<EditBox> self(this);
    m_delegate->editBoxTextChanged(this, m_text);
}

// --- Touches and stage ---------------------------------------------------------------------------------------

void EditBox::onPressStateEnded(const Vec2& point) {
    RefGuard<EditBox> self(this);
    // Read before the base class handles the release, so nothing it changes can affect the answer.
    // isRunning is asked afterwards, because that call may take the box off the stage.
    const bool tapped = isHighlighted() && isTouchablePoint(point);
    Widget::onPressStateEnded(point);
    if (tapped && isRunning())
        beginEditing();
}

void EditBox::onTouchMissed(const Vec2&) {
    if (hasPhysicalKeyboard()) {
        commitComposition();
    } else {
        endEditing();
    }
}

void EditBox::onEnter() {
    Widget::onEnter();
    // A keyboard on the desk is always at hand: the field on screen is where its keys go.
    if (hasPhysicalKeyboard() && isVisible())
        beginEditing();
}

// Unlike endEditing, this drops the composition without adding it to the text and tells the
// delegate nothing; settleComposition still reports it as settled.
void EditBox::onExit() {
    settleComposition(std::exchange(m_composition, {}));
    releaseFocus();
    restartCaret();
    Widget::onExit();
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parentToDesign) {
    if (!isVisible())
        return;
    const AffineTransform toDesign = parentToDesign.concat(getNodeToParentTransform());
    // Clips to the box's own rectangle, so text longer than the box is cut at its edge. The early
    // return comes before the push, which keeps pushes and pops paired.
    renderer.pushClip(toDesign.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    visitChildrenAndSelf(renderer, toDesign);
    renderer.popClip();
}

} // namespace engine::ui
