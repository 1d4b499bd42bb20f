/*
 * Shows modal messages with one or two buttons, drawn by the engine itself, and reports the choice
 * through a callback. Opening an alert puts it on a shared list that holds a reference to it; the
 * newest entry is the front one, meant to receive pointer and key input. Pointer release, Return
 * and Escape all end in one answer step, which takes the alert off the list before it calls back.
 * An alert gives one answer at most and cannot be opened again afterwards.
 */
#include "engine/ui/AlertView.h"

#include <algorithm>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"

namespace engine::ui {

namespace {

constexpr float kPanelWidth = 600.f;
constexpr float kTextWidth = 540.f;
constexpr float kPadding = 36.f;
constexpr float kGap = 24.f;
constexpr float kButtonHeight = 84.f;
constexpr float kButtonGap = 20.f;
constexpr float kOneButtonWidth = 300.f;
constexpr float kTitleSize = 36.f;
constexpr float kMessageSize = 28.f;
constexpr float kButtonTextSize = 30.f;

const Color4B kCover(0, 0, 0, 150);
const Color4B kPanel(255, 255, 255, 255);
const Color3B kTitleColour(40, 40, 48);
const Color3B kMessageColour(80, 80, 88);
const Color3B kOkColour(64, 132, 236);
const Color3B kCancelColour(226, 226, 232);

// Retained, oldest first; the last one takes the input.
std::vector<AlertView*>& openAlerts() {
    static std::vector<AlertView*> alerts;
    return alerts;
}

// Three quarters of each channel: the OK colour 64, 132, 236 becomes 48, 99, 177. The product is
// computed as int, so it does not overflow a byte.
Color3B darker(const Color3B& c) {
    return Color3B(static_cast<uint8_t>(c.r * 3 / 4), static_cast<uint8_t>(c.g * 3 / 4),
                   static_cast<uint8_t>(c.b * 3 / 4));
}

// Null for empty text, which init takes as a row to leave out, along with its gap.
Label* makeText(const std::string& text, float size, const Color3B& colour) {
    if (text.empty())
        return nullptr;
    Label* label = Label::createWithSystemFont(text, "", size, Size(kTextWidth, 0.f), TextHAlignment::Center);
    if (label)
        label->setColor(colour);
    return label;
}

} // namespace

AlertView* AlertView::create(const std::string& title, const std::string& message, const std::string& ok,
                             const std::string& cancel, AnswerCallback onAnswer) {
    return finishCreate(new (std::nothrow) AlertView(),
                        [&](AlertView* a) { return a->init(title, message, ok, cancel, std::move(onAnswer)); });
}

bool AlertView::init(const std::string& title, const std::string& message, const std::string& ok,
                     const std::string& cancel, AnswerCallback onAnswer) {
    if (!Node::init())
        return false;
    m_onAnswer = std::move(onAnswer);
    addChild(LayerColor::create(kCover));

    Label* titleLabel = makeText(title, kTitleSize, kTitleColour);
    Label* messageLabel = makeText(message, kMessageSize, kMessageColour);
    // The panel grows with the message, from the buttons up.
    float height = kPadding + kButtonHeight + kPadding;
    if (messageLabel)
        height += messageLabel->getContentSize().height + kGap;
    if (titleLabel)
        height += titleLabel->getContentSize().height + kGap;
    // Each text added a gap below itself; this turns the last one into full padding. With a title
    // 40 high and a message 100 high the panel is 156 + 124 + 64 + 12 = 356, which leaves 36 above
    // the title, 24 between the texts and 36 above the buttons.
    height += kPadding - kGap;
    LayerColor* panel = LayerColor::create(kPanel, kPanelWidth, height);
    // Centred on a design area of 720 by 1280: x is 60, and a panel 356 high starts at y 462.
    panel->setPosition((720.f - kPanelWidth) / 2.f, (1280.f - height) / 2.f);
    addChild(panel);

    float top = height - kPadding;
    for (Label* label : {titleLabel, messageLabel}) {
        if (!label)
            continue;
        // Anchored at the top centre, so that top is the label's upper edge and the next one
        // starts below its height and a gap.
        label->setAnchorPoint(Vec2(0.5f, 1.f));
        label->setPosition(kPanelWidth / 2.f, top);
        panel->addChild(label);
        top -= label->getContentSize().height + kGap;
    }

    // The margin is 30 and a half button 260 wide, so Cancel covers 30 to 290 and OK 310 to 570,
    // with the button gap of 20 between them.
    const float margin = (kPanelWidth - kTextWidth) / 2.f;
    const float halfWidth = (kTextWidth - kButtonGap) / 2.f;
    if (cancel.empty()) {
        m_okButton = makeButton(ok.empty() ? "확인" : ok, true, kOneButtonWidth);
        m_okButton->setPosition((kPanelWidth - kOneButtonWidth) / 2.f, kPadding);
    } else {
        // As on a phone: the way out on the left, the way on to the right.
        m_cancelButton = makeButton(cancel, false, halfWidth);
        m_cancelButton->setPosition(margin, kPadding);
        panel->addChild(m_cancelButton);
        m_okButton = makeButton(ok.empty() ? "확인" : ok, true, halfWidth);
        m_okButton->setPosition(kPanelWidth - margin - halfWidth, kPadding);
    }
    panel->addChild(m_okButton);
    return true;
}

LayerColor* AlertView::makeButton(const std::string& text, bool primary, float width) {
    const Color3B colour = primary ? kOkColour : kCancelColour;
    LayerColor* button = LayerColor::create(Color4B(colour.r, colour.g, colour.b, 255), width, kButtonHeight);
    Label* label = Label::createWithSystemFont(text, "", kButtonTextSize, Size(width - 16.f, kButtonHeight),
                                               TextHAlignment::Center, TextVAlignment::Center);
    if (label) {
        label->setColor(primary ? Color3B::WHITE : kTitleColour);
        label->setPosition(width / 2.f, kButtonHeight / 2.f);
        button->addChild(label);
    }
    return button;
}

// Opening twice has no effect. A second entry would take a second reference, while answer removes
// and releases one.
void AlertView::open() {
    if (isOpen() || m_answered)
        return;
    retain();
    openAlerts().push_back(this);
}

bool AlertView::isOpen() const {
    const auto& alerts = openAlerts();
    return std::find(alerts.begin(), alerts.end(), this) != alerts.end();
}

// The point is moved into the button's own space, so the test holds wherever the panel sits. With
// one button m_cancelButton is null and skipped.
LayerColor* AlertView::buttonAt(const Vec2& designPoint) const {
    for (LayerColor* button : {m_okButton, m_cancelButton}) {
        if (!button)
            continue;
        const Vec2 local = button->convertToNodeSpace(designPoint);
        if (Rect(Vec2::ZERO, button->getContentSize()).containsPoint(local))
            return button;
    }
    return nullptr;
}

// Asking for Cancel on an alert with one button gives the centre of OK, the same choice that
// Escape makes there.
Vec2 AlertView::buttonCentre(Answer which) const {
    const LayerColor* button = which == Answer::Cancel && m_cancelButton ? m_cancelButton : m_okButton;
    const Size size = button->getContentSize();
    return button->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

void AlertView::showPressed(LayerColor* button, bool pressed) {
    if (!button)
        return;
    // Starts from the fixed colour and not the one now shown, so repeated moves do not darken the
    // button further.
    const Color3B colour = button == m_okButton ? kOkColour : kCancelColour;
    button->setColor(pressed ? darker(colour) : colour);
}

void AlertView::pointerDown(const Vec2& designPoint) {
    showPressed(m_pressed, false);
    m_pressed = buttonAt(designPoint);
    showPressed(m_pressed, true);
}

// The press is remembered while the pointer is outside: the button lightens when it is left and
// darkens again when the pointer returns.
void AlertView::pointerMoved(const Vec2& designPoint) {
    showPressed(m_pressed, m_pressed && buttonAt(designPoint) == m_pressed);
}

// The press is cleared first and the answer comes last, because the callback may drop the last
// reference to this alert.
void AlertView::pointerUp(const Vec2& designPoint) {
    LayerColor* pressed = m_pressed;
    m_pressed = nullptr;
    showPressed(pressed, false);
    // Let go somewhere else and nothing is chosen, as with any button.
    if (pressed && buttonAt(designPoint) == pressed)
        answer(pressed == m_okButton ? Answer::Ok : Answer::Cancel);
}

void AlertView::pressReturn() {
    answer(Answer::Ok);
}

void AlertView::pressEscape() {
    answer(m_cancelButton ? Answer::Cancel : Answer::Ok);
}

// Ignored unless the alert is open and unanswered, so a second key or release cannot call back
// twice.
void AlertView::answer(Answer choice) {
    if (m_answered || !isOpen())
        return;
    m_answered = true;
    // The list may hold the last reference, so this one keeps the alert alive from the release
    // below to the end of the callback.
    RefGuard<AlertView> self(this);
    auto& alerts = openAlerts();
    alerts.erase(std::find(alerts.begin(), alerts.end(), this));
    release();
    // By now the alert is off the list, so the callback may open another, which becomes the front
    // one at once. Moving the callback out also frees what it captured when this call ends.
    AnswerCallback callback = std::move(m_onAnswer);
    m_onAnswer = nullptr;
    if (callback)
        callback(choice);
}

AlertView* AlertView::front() {
    const auto& alerts = openAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

// Oldest first, so the newest alert is drawn over the others.
void AlertView::drawOpen(Renderer& renderer) {
    for (AlertView* alert : openAlerts())
        alert->visit(renderer, AffineTransform::IDENTITY);
}

// Drops the open alerts without calling back. The list is emptied before the first release, so
// code that runs as an alert is destroyed finds none open.
void AlertView::closeAll() {
    std::vector<AlertView*> alerts;
    alerts.swap(openAlerts());
    for (AlertView* alert : alerts) {
        // Set before the release, which may destroy the alert. One that is still referenced
        // elsewhere can then neither answer nor open again.
        alert->m_answered = true;
        alert->release();
    }
}

} // namespace engine::ui
