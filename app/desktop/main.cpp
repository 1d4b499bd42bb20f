// The `morvanlit` program: the game in a desktop window, or with --headless the scripted player on the
// virtual clock (see the README and Options.h).

#include <iostream>
#include <memory>

#include "DesktopHost.h"
#include "GamePlayer.h"
#include "HostMethods.h"
#include "Options.h"
#include "Player.h"
#include "Script.h"
#include "StopSignals.h"
#include "Trace.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/RecordingAudioDevice.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/NativeHostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/DesktopRunner.h"
#include "service/ServiceSettings.h"
#include "toolkit/AppDelegate.h"
#include "toolkit/TQEnvironment.h"

using namespace morvanlit;

namespace {

// The Resources/ tree: --assets, else the build tree's, else what the engine finds beside the program.
std::string resourcesDir(const Options& options) {
    if (!options.assetsDir.empty())
        return options.assetsDir;
#ifdef MORVANLIT_BUILD_RESOURCES
    if (engine::FileUtils::getInstance().isFileExist(std::string(MORVANLIT_BUILD_RESOURCES) + "/fonts/BMJUA_ttf.ttf"))
        return MORVANLIT_BUILD_RESOURCES;
#endif
    return {};
}

// Everything that leaves threads or files behind, in the order that lets each go cleanly.
void shutDown() {
    // Both run functions call this while their runner is still alive, after the last frame has
    // been run.
    engine::MainThreadQueue::instance().close();
    engine::HttpClient::getInstance()->shutdown();
    engine::UserDefault::getInstance()->close();
}

// The scenes a script may wait for: the launch, the menu and every chapter.
std::vector<std::string> sceneNames() {
    std::vector<std::string> names = {"IntroScene", "MainScene"};
    for (int chapter = SCENE_SCREEN_GAME_FIRST; chapter <= SCENE_SCREEN_GAME_LAST; ++chapter)
        names.push_back("GameScene" + std::to_string(chapter));
    return names;
}

// Progress that could only be kept in memory would be lost without a word when the game ends.
bool openStore(const std::string& dataDir) {
    if (engine::UserDefault::getInstance()->init(dataDir))
        return true;
    std::cerr << "morvanlit: the saved progress cannot be kept in " << dataDir << "\n";
    return false;
}

std::string bodyText(const std::vector<char>& data) {
    return std::string(data.begin(), data.end());
}

int runHeadless(const Options& options, const std::string& dataDir) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!loadScript(options.script, std::cin, commands, error, sceneNames())) {
        std::cerr << "morvanlit: " << error << "\n";
        return 2;
    }
    if (options.randomSeed)
        engine::Random::setSource(std::make_unique<engine::SeededRandom>(*options.randomSeed));
    if (options.randomConst)
        engine::Random::setSource(std::make_unique<engine::ConstantRandom>(*options.randomConst));

    engine::HeadlessOptions runOptions;
    runOptions.assetsDir = resourcesDir(options);
    runOptions.writableDir = dataDir;
    runOptions.step = options.step;
    engine::HeadlessRunner runner(runOptions);
    if (!runner.isReady()) {
        std::cerr << "morvanlit: the headless engine did not start\n";
        return 1;
    }

    Trace trace(std::cout, [&runner] { return runner.getTime(); });
    engine::setLogSink([&trace](engine::LogLevel, const std::string& line) { trace.event("log", line); });
    runner.getAudio().setEventListener([&trace](const std::string& line) { trace.event(line); });
    const bool stored = openStore(dataDir);
    engine::UserDefault::getInstance()->setWriteListener(
        [&trace](const std::string& key, const std::string& value) { trace.event("kv", key + "=" + value); });
    engine::HttpClient::getInstance()->setTrafficObserver(
        {[&trace](const engine::HttpRequest& r) {
             const bool post = r.getRequestType() == engine::HttpRequest::Type::Post;
             // Appended piece by piece: GCC 12 sees a false overlap in the release build's inlined
             // `" " + std::string&&` (-Wrestrict).
             std::string line = post ? "POST " : "GET ";
             line += r.getUrl();
             if (post)
                 line.append(" ").append(bodyText(r.getRequestData()));
             trace.event("http", line);
         },
         [&trace](const engine::HttpResponse& r) {
             trace.event("http", "reply " + r.getHttpRequest()->getUrl() + " " + std::to_string(r.getResponseCode()));
         }});

    GamePlayer game(trace);
    auto bridge = std::make_shared<engine::NativeHostBridge>();
    registerHostMethods(*bridge, game.host(), [&trace](const std::string& call) { trace.event("host", call); });
    engine::JavaBridge::setInstance(bridge);

    Player player(runner, game, trace);
    int status = 1;
    if (!stored) {
        status = 2;
    } else if (game.launch(runner)) {
        status = player.run(commands);
    } else {
        trace.event("error", "the game did not start");
    }
    // What the shutdown does is not part of the run.
    engine::setLogSink({});
    runner.getAudio().setEventListener({});
    engine::UserDefault::getInstance()->setWriteListener({});
    engine::HttpClient::getInstance()->setTrafficObserver({});
    shutDown();
    return status;
}

int runDesktop(const Options& options, const std::string& dataDir) {
    engine::DesktopOptions runOptions;
    runOptions.assetsDir = resourcesDir(options);
    runOptions.writableDir = dataDir;
    if (!openStore(dataDir))
        return 2;
    DesktopHost host;
    auto bridge = std::make_shared<engine::NativeHostBridge>();
    registerHostMethods(*bridge, host, {});
    engine::JavaBridge::setInstance(bridge);
    AppDelegate app;
    engine::DesktopRunner runner(runOptions);
    const int status = runner.run(app);
    shutDown();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "morvanlit: " << error << "; see morvanlit --help\n";
        return 2;
    }
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.headless)
        installStopSignals();
    // The service: the environment, then --service-url; a refused value stops the program before it starts.
    if (!ServiceSettings::configureFromEnvironment(error) ||
        (!options.serviceUrl.empty() && !ServiceSettings::setBaseUrl(options.serviceUrl, error))) {
        std::cerr << "morvanlit: " << error << "\n";
        return 2;
    }
    std::string dataDir;
    if (!prepareDataDir(options.dataDir, dataDir, error)) {
        std::cerr << "morvanlit: " << error << "\n";
        return 2;
    }
    engine::FileUtils::getInstance().setWritablePath(dataDir);
    return options.headless ? runHeadless(options, dataDir) : runDesktop(options, dataDir);
}
