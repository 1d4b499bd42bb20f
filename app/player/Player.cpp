/*
 * Plays a parsed script against the game by feeding input to the runner and advancing it frame by
 * frame. run() hands each command to runCommand, and whatever takes simulated time goes through
 * frame(), which waits for background work, steps the runner and traces what changed. Commands
 * that wait test their condition between frames against the runner's clock, not real time.
 * m_stall, once set, ends the waiting loops and replaces the reason of any failure.
 */
#include "Player.h"

#include <chrono>
#include <cmath>

#include "NodeQuery.h"
#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessRunner.h"

namespace morvanlit {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;
using Kind = ScriptCommand::Kind;

namespace {
// Every touch uses this one id, so a move, release or cancel belongs to the press before it.
constexpr int kFinger = 0;

// %g keeps six significant digits and drops trailing zeros: 360 prints as "360" and 123.4567 as
// "123.457".
std::string formatPoint(const Vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g %g", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}
} // namespace

Player::Player(engine::HeadlessRunner& runner, PlayerGame& game, Trace& trace)
    : m_runner(runner), m_game(game), m_trace(trace) {}

void Player::frame() {
    // Background work (the network, the sound preload) takes no simulated time: the runner waits for it before
    // each frame, so a job begun in one frame is heard of in the next whatever the machine's speed, and the lines
    // the work traced from its own threads are written here, at the same place in every run.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point waitStart = Clock::now();
    // After a stall the wait is skipped, so the first reason is kept and later frames do not sit
    // through another timeout.
    if (m_stall.empty() && !m_runner.waitForBackgroundWork())
        m_stall = "background work did not finish: " + m_runner.getOverdueWork();
    m_trace.writeDeferred();
    // Read before step(), because hold() below is given the time the frame started from.
    const double frameTime = m_runner.getTime();
    const Clock::time_point stepStart = Clock::now();
    m_runner.step();
    // The end time is taken before the observer runs and before changes are traced, so neither
    // counts towards the frame.
    if (m_frameObserver) {
        const Clock::time_point stepEnd = Clock::now();
        m_frameObserver({std::chrono::duration<double>(stepStart - waitStart).count(),
                         std::chrono::duration<double>(stepEnd - stepStart).count()});
    }
    m_trace.hold(frameTime);
    noteChanges();
    m_trace.release();
}

void Player::noteChanges() {
    // The scene is traced when it is on stage itself, not while a fade still holds it.
    Director* director = Director::getInstance();
    if (!director->isInTransition()) {
        const std::string name = m_game.sceneName(director->getRunningScene());
        // An empty name leaves m_sceneName at the last scene recognised, and coming back to that
        // same scene writes no new line.
        if (!name.empty() && name != m_sceneName) {
            m_sceneName = name;
            m_trace.event("scene", name);
        }
    }
    const int screen = m_game.screenCode();
    // m_screenKnown gets the first code traced even when it is 0, the value m_screen starts with.
    if (!m_screenKnown || screen != m_screen) {
        m_screen = screen;
        m_screenKnown = true;
        m_trace.event("screen", std::to_string(screen));
    }
    m_game.afterFrame();
}

// Returns false so that a command can end with "return fail(...)".
bool Player::fail(const ScriptCommand& c, const std::string& why) {
    // A step that failed because the work never ended says so, not what it then missed.
    m_trace.event("error", "line " + std::to_string(c.line) + ": " + (m_stall.empty() ? why : m_stall));
    return false;
}

// Press and release are given a frame each, so the game runs once with the finger down before it
// is lifted.
bool Player::tapAt(const Vec2& p) {
    m_runner.touch(TouchPhase::Began, kFinger, p);
    frame();
    m_runner.touch(TouchPhase::Ended, kFinger, p);
    frame();
    return true;
}

int Player::run(const std::vector<ScriptCommand>& commands) {
    // Traces the opening scene and screen before the first command, so "until scene" can match the
    // current scene without running a frame.
    noteChanges();
    for (const ScriptCommand& c : commands) {
        // A command may succeed although background work stalled during it; that is reported here.
        // A command that returned false has already written its error line, so a failure is traced
        // once.
        const bool ran = runCommand(c);
        if (ran && !m_stall.empty())
            fail(c, m_stall);
        if (!ran || !m_stall.empty())
            return 1;
        // An ended game is a normal finish with 0, unless the command running at the time failed
        // because of it, as an unmet "until" does.
        if (m_quit || Director::getInstance()->isEnded())
            break;
    }
    return 0;
}

bool Player::runCommand(const ScriptCommand& c) {
    Director* director = Director::getInstance();
    auto scene = [&] { return static_cast<engine::Node*>(director->getInputScene()); };
    // Waits frame by frame until done() or the limit; the limit counts simulated time.
    auto waitUntil = [&](double limit, auto done) {
        const double end = m_runner.getTime() + limit;
        // done() is asked before the limit is checked, so a condition that already holds costs no
        // frame and one met by the very last frame still counts.
        while (!done()) {
            if (!m_stall.empty() || director->isEnded() || m_runner.getTime() >= end - 1e-9)
                return false;
            frame();
        }
        return true;
    };

    switch (c.kind) {
    case Kind::Wait: {
        // The 1e-9 slack absorbs rounding in the clock: 0.1 added ten times gives
        // 0.9999999999999999, and a plain comparison with 1 would run an eleventh frame.
        const double end = m_runner.getTime() + c.seconds;
        while (m_runner.getTime() < end - 1e-9 && !director->isEnded() && m_stall.empty())
            frame();
        return true;
    }
    case Kind::Tap:
        return tapAt(Vec2(static_cast<float>(c.x), static_cast<float>(c.y)));
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
        const Vec2 p(static_cast<float>(c.x), static_cast<float>(c.y));
        const TouchPhase phase = c.kind == Kind::Down   ? TouchPhase::Began
                                 : c.kind == Kind::Move ? TouchPhase::Moved
                                                        : TouchPhase::Ended;
        // Down is what sets m_fingerDown; move and up need it set, and up clears it again.
        if (c.kind != Kind::Down && !m_fingerDown)
            return fail(c, "no finger is down");
        m_runner.touch(phase, kFinger, p);
        m_fingerDown = c.kind != Kind::Up;
        // Remembered for cancel, which has no coordinates of its own.
        m_fingerAt = p;
        frame();
        return true;
    }
    case Kind::Cancel:
        if (!m_fingerDown)
            return fail(c, "no finger is down");
        m_runner.touch(TouchPhase::Cancelled, kFinger, m_fingerAt);
        m_fingerDown = false;
        frame();
        return true;
    case Kind::TapImage: {
        const auto found = findByImage(scene(), c.text);
        // index counts from 1, with the topmost match first: with two matches, index 2 takes
        // found[1] and index 3 fails here.
        if (found.size() < static_cast<size_t>(c.index))
            return fail(c, "no shown image " + c.text + (c.index > 1 ? " #" + std::to_string(c.index) : ""));
        const Vec2 p = centreInDesign(found[static_cast<size_t>(c.index - 1)]);
        m_trace.event("log", "tap " + formatPoint(p) + " on " + c.text);
        return tapAt(p);
    }
    case Kind::TapLabel: {
        const auto found = findByLabel(scene(), c.text);
        if (found.empty())
            return fail(c, "no shown label starting with " + Trace::quote(c.text));
        return tapAt(centreInDesign(found.front()));
    }
    case Kind::Type:
        if (!m_game.typeText(c.text))
            return fail(c, "no edit box to type into");
        frame();
        return true;
    case Kind::Enter:
        if (!m_game.pressEnter())
            return fail(c, "no edit box to press done on");
        frame();
        return true;
    case Kind::KeyBack:
        // Both key events are queued before one frame, unlike a tap, which spreads over two.
        m_runner.key(static_cast<int>(engine::KeyCode::Back), true);
        m_runner.key(static_cast<int>(engine::KeyCode::Back), false);
        frame();
        return true;
    case Kind::Tilt:
        m_runner.tilt(c.x, c.y, c.z);
        frame();
        return true;
    case Kind::Read: {
        // Filled in by the game once the dialogue waits, and then used as the place to tap.
        Vec2 at;
        if (!waitUntil(kReadLimitSeconds, [&] { return m_game.dialogueWaitingForTap(at); }))
            return fail(c, "the dialogue box did not wait for a tap");
        return tapAt(at);
    }
    case Kind::UntilScene:
        // m_sceneName changes only outside a transition, so this waits until the fade is over.
        if (!waitUntil(c.seconds, [&] { return m_sceneName == c.text; }))
            return fail(c, "scene " + c.text + " did not come");
        return true;
    case Kind::UntilTrace: {
        // Lines written since the previous `until trace` matched count too: the event a script waits for
        // is often caused, in the same frame, by the command before.
        long found = -1;
        if (!waitUntil(c.seconds, [&] { return (found = m_trace.findSince(m_traceMark, c.text)) >= 0; }))
            return fail(c, "no trace line with " + Trace::quote(c.text));
        // Moves the mark past the matched line so it cannot satisfy the next wait as well: a match
        // at 7 makes the next search start at 8. A failed wait leaves the mark alone.
        m_traceMark = static_cast<size_t>(found) + 1;
        return true;
    }
    case Kind::AlertDone:
    case Kind::AlertCancel:
        if (!m_game.answerAlert(c.kind == Kind::AlertDone))
            return fail(c, "no alert is open");
        frame();
        return true;
    case Kind::HostStart:
        m_game.hostStart();
        frame();
        return true;
    case Kind::Shot:
        // Runs no frame, so taking a picture does not move the simulated clock.
        if (!m_runner.screenshot(c.text))
            return fail(c, "could not write " + c.text);
        m_trace.event("log", "shot " + c.text);
        return true;
    case Kind::Quit:
        m_quit = true;
        return true;
    }
    return fail(c, "unknown command");
}

} // namespace morvanlit
