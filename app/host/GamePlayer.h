#pragma once
// The headless player's view of the real game: its scenes, its dialogue box, its edit box, and the scripted
// host that answers the game's host calls.

#include <memory>
#include <string>
#include <vector>

#include "HostMethods.h"
#include "Player.h"
#include "toolkit/AppDelegate.h"

namespace engine {
class Node;
}
class TQGameLayer;

namespace morvanlit {

/// The host of a scripted run: ready at once, alerts held open until the script answers them.
class ScriptedHost : public HostActions {
public:
    explicit ScriptedHost(Trace& trace) : m_trace(trace) {}
    void showAlert(const std::string& title, const std::string& message, const std::string& ok,
                   const std::string& cancel, int tag) override;
    void appExit() override;
    void permissionStep() override;
    void notice(const std::string&, const std::string&) override {}
    /// Answers the newest open alert; false when none is open.
    bool answer(bool done);

private:
    Trace& m_trace;
    std::vector<int> m_openAlerts;
};

/// PlayerGame for the game itself.
class GamePlayer : public PlayerGame {
public:
    explicit GamePlayer(Trace& trace);

    bool launch(engine::HeadlessRunner& runner) override;
    std::string sceneName(engine::Scene* scene) override;
    int screenCode() override;
    bool dialogueWaitingForTap(engine::Vec2& tapAt) override;
    bool typeText(const std::string& text) override;
    bool pressEnter() override;
    bool answerAlert(bool done) override;
    void hostStart() override;
    void afterFrame() override;

    /// The host the game's calls go to (register it in the bridge).
    ScriptedHost& host() { return m_host; }

private:
    TQGameLayer* chapterLayer() const;
    void noteDialogue();
    void noteToasts();

    Trace& m_trace;
    ScriptedHost m_host;
    AppDelegate m_app;
    // The line last traced, so each line is traced once when it starts typing.
    const TQGameLayer* m_lineLayer = nullptr;
    std::string m_lineText;
    bool m_lineShowing = false;
    int m_linePos = 0;
    std::vector<const engine::Node*> m_toastsSeen;
};

} // namespace morvanlit
