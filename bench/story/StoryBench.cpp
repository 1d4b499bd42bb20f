// The whole story in one process, the way a player goes through it in one sitting: the launch, every chapter to
// the long ending, back to the menu, and every chapter again to the short ending. It plays the play-through
// scripts of tests/e2e against a stand-in service it starts, times every frame and prints, per scene, the worst
// frame (the one that builds a chapter counts for that chapter), the 99th percentile of the frames that typed a
// character, the wait for background work, the peak resident memory and wall time over simulated time. Then it
// plays the same again in a process of its own that draws every frame offscreen. Figures are printed, never
// asserted; the run fails only when the story did not play as its scripts expect.
//
//   morvanlit-story-bench [--headless-only | --draw-every-frame]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GamePlayer.h"
#include "HostMethods.h"
#include "NodeQuery.h"
#include "Options.h"
#include "Player.h"
#include "Script.h"
#include "Trace.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/RecordingAudioDevice.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NativeHostBridge.h"
#include "engine/platform/UserDefault.h"
#include "service/ServiceSettings.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQGameLayer.h"

extern char** environ;

using namespace morvanlit;

namespace {

// One line of the expanded scripts and where it came from, for messages.
struct ScriptLine {
    std::string where;
    std::string text;
};

// The lines of file with its includes in place (as tests/e2e/run-script expands them); an include named in
// replace is read from the file given there instead.
bool expand(const std::string& file, const std::map<std::string, std::string>& replace, std::vector<ScriptLine>& out,
            std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    static const std::regex include(R"(^\s*include\s+([^\s#]+))");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, include)) {
            const auto it = replace.find(m[1].str());
            const std::string path =
                it != replace.end() ? it->second : std::string(MORVANLIT_E2E_DIR) + "/" + m[1].str();
            if (!expand(path, replace, out, error))
                return false;
        } else {
            out.push_back({file.substr(file.find_last_of('/') + 1) + ":" + std::to_string(n), line});
        }
    }
    return true;
}

// The play: the player's commands, the expected trace lines in order and the game options the scripts ask for.
struct Play {
    std::vector<ScriptLine> commands;
    std::vector<ScriptLine> expects;
    std::vector<std::string> options;
};

void splitRunnerLines(const std::vector<ScriptLine>& lines, Play& play) {
    static const std::regex expect(R"(^\s*expect\s+(.*\S)\s*$)");
    static const std::regex options(R"(^\s*options(\s+(.*))?$)");
    for (const ScriptLine& line : lines) {
        std::smatch m;
        if (std::regex_match(line.text, m, expect)) {
            play.expects.push_back({line.where, m[1].str()});
        } else if (std::regex_match(line.text, m, options)) {
            std::istringstream words(m[2].str());
            play.options.clear();
            for (std::string word; words >> word;)
                play.options.push_back(word);
        } else {
            play.commands.push_back(line);
        }
    }
}

// The stand-in service as a child process; its first line is the base URL it listens on.
class Service {
public:
    bool start(std::string& url) {
        int out[2];
        if (pipe(out) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = MORVANLIT_SERVICE_PROGRAM;
        std::string port = "--port", any = "0";
        char* argv[] = {program.data(), port.data(), any.data(), nullptr};
        const int failed = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed != 0) {
            close(out[0]);
            m_pid = 0;
            return false;
        }
        // Read a byte at a time: what follows the first line is the service's log, not ours.
        url.clear();
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            url += c;
        m_log = out[0];
        return url.rfind("http://", 0) == 0;
    }
    ~Service() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_log >= 0)
            close(m_log);
    }

private:
    pid_t m_pid = 0;
    int m_log = -1;
};

// A /proc/self/status figure in MB ("VmHWM" is the peak resident set, "VmRSS" the current one).
double statusMegabytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// What the frames of one scene cost, in real seconds.
struct SceneFrames {
    std::vector<double> frames;
    std::vector<double> typing;
    double worstWait = 0;
    double worstBuild = 0;   // the frames in which the scene arrived (built, or its fade began)
    int worstFrameIndex = 0; // which of the scene's frames was the worst (0 is the one that built it)
};

// Watches the frames: which scene they belong to and whether the dialogue box typed a character in them.
class FrameLog {
public:
    explicit FrameLog(GamePlayer& game) : m_game(game) {}

    void frame(const Player::FrameTime& time) {
        engine::Scene* scene = engine::Director::getInstance()->getInputScene();
        const std::string name = m_game.sceneName(scene);
        // The frame that builds the next chapter has it on the way in already: it counts for that chapter.
        const bool arrived = !name.empty() && (name != m_scene || scene != m_sceneNode);
        if (!name.empty())
            m_scene = name;
        m_sceneNode = scene;
        auto [it, added] = m_scenes.try_emplace(m_scene);
        if (added)
            m_order.push_back(m_scene);
        SceneFrames& frames = it->second;
        if (frames.frames.empty() || time.ran > frames.frames[static_cast<size_t>(frames.worstFrameIndex)])
            frames.worstFrameIndex = static_cast<int>(frames.frames.size());
        frames.frames.push_back(time.ran);
        frames.worstWait = std::max(frames.worstWait, time.waited);
        if (arrived)
            frames.worstBuild = std::max(frames.worstBuild, time.ran);
        m_wall += time.waited + time.ran;

        const TQGameLayer* layer = firstChildOfType<TQGameLayer>(scene);
        const bool typed = layer && layer == m_layer && layer->isTextShowing && m_showing && layer->curText == m_text &&
                           layer->textPos > m_pos;
        if (typed) {
            frames.typing.push_back(time.ran);
            m_typing.push_back(time.ran);
        }
        m_layer = layer;
        m_showing = layer && layer->isTextShowing;
        m_text = layer ? layer->curText : std::string();
        m_pos = layer ? layer->textPos : 0;
        m_all.push_back(time.ran);
    }

    void print(double simulated, const char* title) const {
        std::printf("\n%s\n", title);
        std::printf("(worst at: which of the scene's frames, 0 being the one that built it; build: its worst frame of "
                    "arrival;\n bg wait: its longest real-time wait for background work before a frame)\n");
        std::printf("%-13s %7s %9s %9s %9s %9s %11s %11s\n", "scene", "frames", "worst ms", "worst at", "build ms",
                    "p99 ms", "typing p99", "bg wait ms");
        for (const std::string& name : m_order) {
            const SceneFrames& f = m_scenes.at(name);
            std::printf("%-13s %7zu %9.2f %9d %9.2f %9.3f %11.3f %11.2f\n", name.empty() ? "(none)" : name.c_str(),
                        f.frames.size(), 1e3 * f.frames[static_cast<size_t>(f.worstFrameIndex)], f.worstFrameIndex,
                        1e3 * f.worstBuild, 1e3 * percentile(f.frames, 0.99), 1e3 * percentile(f.typing, 0.99),
                        1e3 * f.worstWait);
        }
        double worst = 0;
        for (double t : m_all)
            worst = std::max(worst, t);
        std::printf("all frames: %zu, worst %.2f ms, p99 %.3f ms; typing frames: %zu, mean %.4f ms, p99 %.4f ms\n",
                    m_all.size(), 1e3 * worst, 1e3 * percentile(m_all, 0.99), m_typing.size(),
                    m_typing.empty() ? 0.0 : 1e3 * mean(m_typing), 1e3 * percentile(m_typing, 0.99));
        std::printf("wall %.2f s over simulated %.1f s: %.5f (frames alone %.2f s)\n", m_wall, simulated,
                    m_wall / simulated, sum(m_all));
        std::printf("peak resident memory: %.1f MB (now %.1f MB)\n", statusMegabytes("VmHWM"),
                    statusMegabytes("VmRSS"));
    }

private:
    static double sum(const std::vector<double>& v) {
        double s = 0;
        for (double x : v)
            s += x;
        return s;
    }
    static double mean(const std::vector<double>& v) { return sum(v) / static_cast<double>(v.size()); }

    GamePlayer& m_game;
    std::string m_scene;
    const engine::Scene* m_sceneNode = nullptr;
    std::vector<std::string> m_order;
    std::map<std::string, SceneFrames> m_scenes;
    std::vector<double> m_all;
    std::vector<double> m_typing;
    double m_wall = 0;
    const TQGameLayer* m_layer = nullptr;
    bool m_showing = false;
    std::string m_text;
    int m_pos = 0;
};

// Every expected text in order, each after the line the previous one matched; false naming the first missing.
bool checkExpectations(const std::vector<ScriptLine>& expects, const std::string& trace) {
    std::istringstream lines(trace);
    std::string line;
    size_t i = 0;
    while (i < expects.size() && std::getline(lines, line)) {
        if (line.find(expects[i].text) != std::string::npos)
            ++i;
    }
    if (i == expects.size())
        return true;
    std::fprintf(stderr, "story bench: %s: expected a trace line with \"%s\"\n", expects[i].where.c_str(),
                 expects[i].text.c_str());
    return false;
}

void applyOptions(const std::vector<std::string>& options) {
    for (size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == "--random-const")
            engine::Random::setSource(std::make_unique<engine::ConstantRandom>(std::stoi(options[i + 1])));
        if (options[i] == "--random-seed")
            engine::Random::setSource(std::make_unique<engine::SeededRandom>(std::stoul(options[i + 1])));
    }
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names = {"IntroScene", "MainScene"};
    for (int chapter = SCENE_SCREEN_GAME_FIRST; chapter <= SCENE_SCREEN_GAME_LAST; ++chapter)
        names.push_back("GameScene" + std::to_string(chapter));
    return names;
}

int playStory(bool drawEveryFrame) {
    // Both stories back to back: the second begins at the menu the first one ends on.
    const std::string scripts = std::string(MORVANLIT_E2E_DIR) + "/scripts/";
    std::vector<ScriptLine> lines;
    std::string error;
    if (!expand(scripts + "story_long_ending.script", {}, lines, error) ||
        !expand(scripts + "story_short_ending.script", {{"parts/launch.script", MORVANLIT_BENCH_DIR "/again.script"}},
                lines, error)) {
        std::fprintf(stderr, "story bench: %s\n", error.c_str());
        return 2;
    }
    Play play;
    splitRunnerLines(lines, play);
    std::stringstream text;
    for (const ScriptLine& line : play.commands)
        text << line.text << "\n";
    std::vector<ScriptCommand> commands;
    if (!parseScript(text, commands, error, sceneNames())) {
        std::fprintf(stderr, "story bench: %s\n", error.c_str());
        return 2;
    }
    applyOptions(play.options);

    Service service;
    std::string url;
    if (!service.start(url) || !ServiceSettings::setBaseUrl(url, error)) {
        std::fprintf(stderr, "story bench: the stand-in service did not start %s\n", error.c_str());
        return 1;
    }
    std::error_code noTemp;
    std::string pattern = (std::filesystem::temp_directory_path(noTemp) / "morvanlit-story-bench-XXXXXX").string();
    char* folder = pattern.data();
    std::string dataDir;
    if (noTemp || !mkdtemp(folder) || !prepareDataDir(folder, dataDir, error)) {
        std::fprintf(stderr, "story bench: no data folder %s\n", error.c_str());
        return 1;
    }
    engine::FileUtils::getInstance().setWritablePath(dataDir);

    engine::HeadlessOptions options;
    options.assetsDir = MORVANLIT_BUILD_RESOURCES;
    options.writableDir = dataDir;
    options.drawEveryFrame = drawEveryFrame;
    int status = 1;
    std::ostringstream traceText;
    {
        engine::HeadlessRunner runner(options);
        if (!runner.isReady() || !engine::UserDefault::getInstance()->init(dataDir)) {
            std::fprintf(stderr, "story bench: the headless engine did not start\n");
            return 1;
        }
        Trace trace(traceText, [&runner] { return runner.getTime(); });
        engine::setLogSink([&trace](engine::LogLevel, const std::string& line) { trace.event("log", line); });
        runner.getAudio().setEventListener([&trace](const std::string& line) { trace.event(line); });
        GamePlayer game(trace);
        auto bridge = std::make_shared<engine::NativeHostBridge>();
        registerHostMethods(*bridge, game.host(), [&trace](const std::string& call) { trace.event("host", call); });
        engine::JavaBridge::setInstance(bridge);
        engine::UserDefault::getInstance()->setWriteListener(
            [&trace](const std::string& key, const std::string& value) { trace.event("kv", key + "=" + value); });

        Player player(runner, game, trace);
        FrameLog log(game);
        player.setFrameObserver([&log](const Player::FrameTime& time) { log.frame(time); });
        if (game.launch(runner))
            status = player.run(commands);
        engine::setLogSink({});
        runner.getAudio().setEventListener({});
        engine::UserDefault::getInstance()->setWriteListener({});
        if (status == 0 && !checkExpectations(play.expects, traceText.str()))
            status = 1;
        if (status != 0) {
            std::fprintf(stderr, "story bench: the story did not play to its end; the trace:\n%s",
                         traceText.str().c_str());
        } else {
            log.print(runner.getTime(), drawEveryFrame ? "Both stories, every frame drawn offscreen"
                                                       : "Both stories, headless (frames drawn only when captured)");
        }
    }
    engine::MainThreadQueue::instance().close();
    engine::HttpClient::getInstance()->shutdown();
    engine::UserDefault::getInstance()->close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--draw-every-frame")
        return playStory(true);
    if (!mode.empty() && mode != "--headless-only") {
        std::fprintf(stderr, "usage: morvanlit-story-bench [--headless-only | --draw-every-frame]\n");
        return 2;
    }
    const int status = playStory(false);
    if (status != 0 || mode == "--headless-only")
        return status;
    std::fflush(stdout);
    // Drawn in a process of its own, so its peak memory is its own.
    pid_t child = 0;
    std::string self = "/proc/self/exe", draw = "--draw-every-frame";
    char* childArgv[] = {self.data(), draw.data(), nullptr};
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, childArgv, environ) != 0)
        return 1;
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    return WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 1;
}
