/*
 * Lets a script play the real game and writes what happens to the trace. The scripted host records
 * alerts as the game opens them and holds their tags until an answer is asked for. Text and Enter
 * go to the focused input, and the dialogue state is read straight from the chapter layer's
 * fields. afterFrame() compares dialogue and toasts with what its previous call remembered, so
 * that only changes are traced.
 */
#include "GamePlayer.h"

#include <climits>
#include <cstdlib>

#include "NodeQuery.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MainThreadQueue.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInputSink.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQGameLayer.h"
#include "toolkit/TQNatives.h"

namespace morvanlit {

using engine::Director;
using engine::Node;

// --- The scripted host ------------------------------------------------------------------------------------

void ScriptedHost::showAlert(const std::string& title, const std::string& message, const std::string& ok,
                             const std::string& cancel, int tag) {
    m_trace.event("alert", std::to_string(tag) + " " + Trace::quote(title) + " " + Trace::quote(message) + " " +
                               Trace::quote(ok) + " " + Trace::quote(cancel));
    m_openAlerts.push_back(tag);
}

void ScriptedHost::appExit() {
    Director::getInstance()->end();
}

void ScriptedHost::permissionStep() {
    // A real host answers after its own permission dialog; this one answers on the next frame.
    engine::MainThreadQueue::instance().post([] { NativeJniStart(); });
}

bool ScriptedHost::answer(bool done) {
    if (m_openAlerts.empty())
        return false;
    // Alerts are answered newest first: with tags 3 and 7 opened in that order, the first answer
    // goes to 7. The tag leaves the list before the callback, since the game may open another
    // alert from inside it and that new tag must stay on the list.
    const int tag = m_openAlerts.back();
    m_openAlerts.pop_back();
    if (done) {
        NativeJniAlertDialogDone(tag);
    } else {
        NativeJniAlertDialogCancel(tag);
    }
    return true;
}

// --- The game ---------------------------------------------------------------------------------------------

namespace {

// Looks for a visible edit box in the subtree.
engine::ui::EditBox* findEditBox(Node* root) {
    for (Node* node : shownInDrawingOrder(root)) {
        if (auto* box = dynamic_cast<engine::ui::EditBox*>(node))
            return box;
    }
    return nullptr;
}

engine::ui::TextInputSink* inputTarget() {
    if (auto* focused = engine::ui::TextInputSink::focused())
        return focused;
    // With nothing focused, the first edit box found on screen is put into editing, so a script
    // can type without tapping it first. The result is null when there is no such box.
    auto* box = findEditBox(Director::getInstance()->getInputScene());
    if (box)
        box->beginEditing();
    return box;
}

} // namespace

GamePlayer::GamePlayer(Trace& trace) : m_trace(trace), m_host(trace) {}

bool GamePlayer::launch(engine::HeadlessRunner& runner) {
    return runner.launch(m_app);
}

std::string GamePlayer::sceneName(engine::Scene* scene) {
    // A scene is named after the layer the game put in it.
    return sceneLayerName(scene);
}

int GamePlayer::screenCode() {
    return TQEnvironment::getInstance()->getCurSceneScreen();
}

TQGameLayer* GamePlayer::chapterLayer() const {
    return firstChildOfType<TQGameLayer>(Director::getInstance()->getInputScene());
}

bool GamePlayer::dialogueWaitingForTap(engine::Vec2& tapAt) {
    // No line counts as waiting while scenes change, even if its text is already complete.
    if (Director::getInstance()->isInTransition())
        return false;
    TQGameLayer* layer = chapterLayer();
    if (!layer || !layer->textBgBtn || !layer->textLabel || layer->isTextShowing)
        return false;
    // A complete line: the text is shown whole (not hidden for a mini-game) and the box takes taps again.
    if (!layer->textBgBtn->isEnabled() || !isShown(layer->textBgBtn) || !isShown(layer->textLabel))
        return false;
    // An empty label, or one that differs from curText, is not a complete line even when
    // isTextShowing is false.
    if (layer->textLabel->getString().empty() || layer->textLabel->getString() != layer->curText)
        return false;
    tapAt = centreInDesign(layer->textBgBtn);
    return true;
}

bool GamePlayer::typeText(const std::string& text) {
    engine::ui::TextInputSink* sink = inputTarget();
    if (!sink)
        return false;
    sink->insertText(text);
    return true;
}

bool GamePlayer::pressEnter() {
    engine::ui::TextInputSink* sink = inputTarget();
    if (!sink)
        return false;
    sink->done();
    return true;
}

bool GamePlayer::answerAlert(bool done) {
    return m_host.answer(done);
}

void GamePlayer::hostStart() {
    NativeJniStart();
}

void GamePlayer::afterFrame() {
    noteDialogue();
    noteToasts();
}

void GamePlayer::noteDialogue() {
    const TQGameLayer* layer = chapterLayer();
    if (!layer) {
        // Forgetting the layer makes the first line typed in the next one count as new, even with
        // the same text.
        m_lineLayer = nullptr;
        return;
    }
    // A line starts when typing begins on a new text, or begins again from its first character.
    const bool starts = layer->isTextShowing && (layer != m_lineLayer || !m_lineShowing ||
                                                 layer->curText != m_lineText || layer->textPos < m_linePos);
    // If a line was last seen at position 5 and the same text is typed again, the next frame finds
    // a position such as 1, which is below m_linePos, so the line is traced a second time.
    if (starts)
        m_trace.event("line", Trace::quote(layer->curText));
    // The remembered layer is only compared, never dereferenced, so the pointer may outlast the
    // layer itself.
    m_lineLayer = layer;
    m_lineText = layer->curText;
    m_lineShowing = layer->isTextShowing;
    m_linePos = layer->textPos;
}

void GamePlayer::noteToasts() {
    // A toast is a band on top of everything in the running scene, holding one label.
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    std::vector<const Node*> now;
    for (Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() != INT_MAX || !dynamic_cast<engine::LayerColor*>(child))
            continue;
        for (Node* grandchild : child->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(grandchild);
            if (!label)
                continue;
            now.push_back(child);
            bool seen = false;
            for (const Node* old : m_toastsSeen)
                seen = seen || old == child;
            if (!seen)
                m_trace.event("toast", Trace::quote(label->getString()));
        }
    }
    // Replacing the list drops bands that have left the scene. With band A in one frame and A and
    // B in the next, A is traced in the first and only B in the second.
    m_toastsSeen = now;
}

} // namespace morvanlit
