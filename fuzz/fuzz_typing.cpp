// A dialogue line typed into the box one character at a time, for any bytes the line may hold: every step shows
// a byte prefix of the line at most one character longer than the last, and the end shows the whole line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessRunner.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQGameLayer.h"
#include "toolkit/TQStageDirections.h"

namespace {

// Made once; ended at exit before the engine's own statics go, as a game ends its session before it quits.
engine::HeadlessRunner* runner = nullptr;
TQGameLayer* layer = nullptr;

class Box : public TQGameLayer {
public:
    static Box* create() { return TQStage::createChapter<Box>(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    engine::HeadlessOptions options;
    options.assetsDir = MORVANLIT_RESOURCES_DIR;
    runner = new engine::HeadlessRunner(options);
    if (!runner->isReady())
        std::abort();
    std::atexit([] { delete runner; });
    TQEnvironment::getInstance()->nickName = "모르반";
    engine::Scene* scene = engine::Scene::create();
    layer = Box::create();
    scene->addChild(layer, 0, 7);
    engine::Director::getInstance()->runWithScene(scene);
    runner->step();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 160) // the longest line of the story is about this long
        return 0;
    const std::string line(reinterpret_cast<const char*>(data), size);
    layer->startText(line, nullptr, "이름", size % 2 == 0, 1.0f);
    // One tick a character; a line of n bytes never needs more than n ticks and the one that ends it.
    for (size_t tick = 0; tick <= size && layer->isTextShowing; ++tick) {
        const size_t before = layer->textLabel->getString().size();
        layer->textTick(0.1f);
        const std::string& shown = layer->textLabel->getString();
        if (layer->isTextShowing &&
            (shown.size() <= before || shown.size() > before + 4 || line.compare(0, shown.size(), shown) != 0))
            std::abort();
    }
    if (layer->isTextShowing || layer->textLabel->getString() != line)
        std::abort();
    // A frame lets the box's own actions run and empties the autorelease pool.
    runner->step();
    return 0;
}
