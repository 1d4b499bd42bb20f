// morvanlit-demo: the engine demo scene, headless (default: a screenshot after some simulated time) or in a window.
//   morvanlit-demo [--window] [--seconds S] [--shot FILE.png] [--assets DIR]
// Headless it shows S seconds (default 1) of the scene on the virtual clock and writes the screenshot; in a window
// it runs until the window is closed, or for S seconds when --seconds is given.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoApp.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/DesktopRunner.h"

namespace {
// Seconds above 0 and at most an hour; anything else is a slip, not a wish for a zero-second demo.
bool toSeconds(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(out) && out > 0 && out <= 3600;
}
} // namespace

int main(int argc, char** argv) {
    bool window = false;
    double seconds = 1.0;
    bool secondsGiven = false;
    std::string shot = "demo.png";
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--window") {
            window = true;
        } else if (arg == "--seconds" && hasValue) {
            if (!toSeconds(argv[++i], seconds)) {
                std::fprintf(stderr, "demo: --seconds takes seconds above 0 up to 3600, not %s\n", argv[i]);
                return 2;
            }
            secondsGiven = true;
        } else if (arg == "--shot" && hasValue) {
            shot = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            assets = argv[++i];
        } else {
            const bool help = arg == "--help" || arg == "-h";
            std::fprintf(help ? stdout : stderr,
                         "usage: %s [--window] [--seconds S] [--shot FILE.png] [--assets DIR]\n", argv[0]);
            return help ? 0 : 2;
        }
    }
    if (window) {
        demo::DemoApp app(secondsGiven ? seconds : 0);
        engine::DesktopOptions options;
        options.assetsDir = assets;
        return engine::DesktopRunner(options).run(app);
    }
    demo::DemoApp app;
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
