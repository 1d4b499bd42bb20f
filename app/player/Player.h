#pragma once
// The headless player: runs a script against the game on the virtual clock and traces what happens.

#include <functional>
#include <string>
#include <vector>

#include "Script.h"
#include "Trace.h"
#include "engine/Geometry.h"

namespace engine {
class HeadlessRunner;
class Node;
class Scene;
} // namespace engine

namespace morvanlit {

/// What the player asks of the game it drives; the app supplies the real one, tests a small fake.
class PlayerGame {
public:
    virtual ~PlayerGame() = default;
    /// Starts the game on the runner (the application delegate); false when it could not start.
    virtual bool launch(engine::HeadlessRunner& runner) = 0;
    /// The name a script uses for the scene on stage ("IntroScene", "MainScene", "GameScene1"...), or "".
    virtual std::string sceneName(engine::Scene* scene) = 0;
    /// The current screen code.
    virtual int screenCode() = 0;
    /// When the dialogue box holds a complete line and takes taps: true, with where to tap it.
    virtual bool dialogueWaitingForTap(engine::Vec2& tapAt) = 0;
    /// Types text into the edit box that has focus (or the only one); false when there is none.
    virtual bool typeText(const std::string& text) = 0;
    /// Presses the done key of that edit box; false when there is none.
    virtual bool pressEnter() = 0;
    /// Answers the open alert; false when none is open.
    virtual bool answerAlert(bool done) = 0;
    /// The host reports that it is ready (the start callback).
    virtual void hostStart() = 0;
    /// Called once per frame so the game side can trace changes it polls for.
    virtual void afterFrame() {}
};

/// Runs scripts; every failure ends the run with one "error" trace line.
class Player {
public:
    Player(engine::HeadlessRunner& runner, PlayerGame& game, Trace& trace);

    /// Runs the commands in order; 0 when the script ran to its end (or quit), 1 when a step failed.
    int run(const std::vector<ScriptCommand>& commands);

    /// Runs one frame and traces what changed (scene, screen code).
    void frame();

    /// Real seconds one frame took: waiting for the background work before it, and the frame itself.
    struct FrameTime {
        double waited = 0;
        double ran = 0;
    };
    /// Hears of every frame once it ran, before its changes are traced (the story benchmark times frames so).
    void setFrameObserver(std::function<void(const FrameTime&)> observer) { m_frameObserver = std::move(observer); }

private:
    bool runCommand(const ScriptCommand& c);
    bool tapAt(const engine::Vec2& p);
    bool fail(const ScriptCommand& c, const std::string& why);
    void noteChanges();

    engine::HeadlessRunner& m_runner;
    PlayerGame& m_game;
    Trace& m_trace;
    engine::Vec2 m_fingerAt;
    bool m_fingerDown = false;
    std::string m_sceneName;
    int m_screen = 0;
    bool m_screenKnown = false;
    bool m_quit = false;
    size_t m_traceMark = 0; // where the next `until trace` starts looking
    std::string m_stall;    // why the run stopped being reproducible, once background work outlived its wait
    std::function<void(const FrameTime&)> m_frameObserver;
};

} // namespace morvanlit
