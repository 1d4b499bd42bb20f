// morvanlit-demo: the engine demo scene, headless (default: a screenshot after some simulated time) or in a window.
//   morvanlit-demo [--window] [--seconds S] [--shot FILE.png] [--assets DIR]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoApp.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/DesktopRunner.h"

int main(int argc, char** argv) {
    bool window = false;
    double seconds = 1.0;
    std::string shot = "demo.png";
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--window") {
            window = true;
        } else if (arg == "--seconds" && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--shot" && hasValue) {
            shot = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--window] [--seconds S] [--shot FILE.png] [--assets DIR]\n", argv[0]);
            return 2;
        }
    }
    demo::DemoApp app;
    if (window) {
        engine::DesktopOptions options;
        options.assetsDir = assets;
        return engine::DesktopRunner(options).run(app);
    }
    engine::HeadlessOptions options;
    options.assetsDir = assets;
    engine::HeadlessRunner runner(options);
    if (!runner.isReady() || !runner.launch(app))
        return 1;
    runner.advance(seconds);
    if (!runner.screenshot(shot)) {
        std::fprintf(stderr, "demo: cannot write %s\n", shot.c_str());
        return 1;
    }
    std::printf("demo: %.3f s simulated, screenshot %s\n", runner.getTime(), shot.c_str());
    return 0;
}
