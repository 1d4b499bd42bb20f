// Frame costs: the update walk without drawing, a drawn frame against plain SDL drawing the same textures with
// the same renderer, and stepping many actions. Figures are printed, never asserted.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SdlRenderer.h"
#include "engine/Director.h"
#include "engine/FontRasterizer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/actions/Actions.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;

namespace {

// The counts are tied to the action total: each sprite runs one action and the first 100 - SPRITES
// = 40 run a second, which makes 100.
constexpr int SPRITES = 60;
constexpr int LABELS = 10;
constexpr const char* FONT = "fonts/BMJUA_ttf.ttf";

// Builds a 64 x 64 texture and registers it under a key made from index, so each index needs its
// own colour. Red is 60 * index and blue is 255 minus that, which fits a byte for the 0 to 3 used
// here: index 3 gives red 180 and blue 75.
Texture* solidTexture(int index) {
    const int size = 64;
    std::vector<uint8_t> rgba(size * size * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(60 * index);
        rgba[i + 1] = 180;
        rgba[i + 2] = static_cast<uint8_t>(255 - 60 * index);
        // i / 4 is the pixel number, so pixels 0, 7, 14 and so on are half transparent and the
        // rest opaque. The mix means the texture cannot be treated as fully opaque.
        rgba[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
    }
    Image image;
    image.initWithRawData(size, size, std::move(rgba));
    return TextureCache::getInstance().addImage(image, "bench/solid" + std::to_string(index));
}

/// The benchmark scene: 60 sprites, 10 labels, 100 running actions (every sprite bobs; 40 also fade).
struct FrameScene {
    Scene* scene = nullptr;
    std::vector<Sprite*> sprites;
    std::vector<Label*> labels;

    FrameScene() {
        scene = Scene::create();
        for (int i = 0; i < SPRITES; ++i) {
            Sprite* s = Sprite::createWithTexture(solidTexture(i % 4));
            // Ten columns by six rows: sprite 0 sits at (60, 200) and sprite 59, in column 9 and
            // row 5, at (654, 950).
            s->setPosition(60.f + (i % 10) * 66.f, 200.f + (i / 10) * 150.f);
            // The two moves cancel out, so a sprite is back at its start after each second and
            // does not drift however long the benchmark runs.
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(0, 40)), MoveBy::create(0.5f, Vec2(0, -40)))));
            if (i < 100 - SPRITES)
                s->runAction(
                    RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 80), FadeTo::create(0.4f, 255))));
            scene->addChild(s);
            sprites.push_back(s);
        }
        for (int i = 0; i < LABELS; ++i) {
            // The number at the end makes each label's text different, which PlainLoop relies on
            // when it uses the text as a texture key.
            Label* l = Label::createWithTTF("게임 모드 " + std::to_string(i), FONT, 34);
            l->setPosition(360.f, 1200.f - i * 40.f);
            scene->addChild(l);
            labels.push_back(l);
        }
    }
};

HeadlessOptions drawing() {
    HeadlessOptions options;
    options.drawEveryFrame = true;
    return options;
}

/// A headless session running the benchmark scene, drawing every frame.
struct Session {
    // Declared before frame so that it is constructed first and destroyed last: the scene's nodes
    // and textures are then created with the engine already up.
    HeadlessRunner runner{drawing()};
    FrameScene frame;
    Session() {
        Director::getInstance()->runWithScene(frame.scene);
        // The first step is taken here, outside the loops that are timed later.
        runner.step();
    }
};

/// Plain SDL: clear, copy the same textures at the same places with the same opacity, present.
struct PlainLoop {
    // The rectangle is fixed when the loop is built, while the node is kept so its current opacity
    // can be read on every frame. The node must therefore outlive the loop.
    struct Quad {
        SDL_Texture* texture;
        SDL_FRect dst;
        const Node* node;
    };
    SdlRenderer* renderer;
    std::vector<Quad> quads;

    explicit PlainLoop(Session& s) : PlainLoop(static_cast<SdlRenderer*>(s.runner.getRenderer()), s.frame) {}

    // Takes sprites before labels, the order in which the scene adds them. Rectangles are flipped
    // because engine y grows upwards from the bottom of a 1280-high space and SDL's grows
    // downwards: a box whose top is at y 232 starts at 1280 - 232 = 1048.
    PlainLoop(SdlRenderer* target, FrameScene& scene) : renderer(target) {
        for (Sprite* sprite : scene.sprites) {
            const Rect box = sprite->getBoundingBox();
            quads.push_back({renderer->sdlTexture(*sprite->getTexture()),
                             SDL_FRect{box.getMinX(), 1280.f - box.getMaxY(), box.size.width, box.size.height},
                             sprite});
        }
        // Each label's text, rendered once the way the label renders it.
        auto fonts = FontRasterizer::current();
        for (Label* label : scene.labels) {
            Image line;
            fonts->renderLine(label->getFontPath(), 34, label->getString(), Color4B(255, 255, 255, 255), 0, Color4B(),
                              line);
            Texture* t = TextureCache::getInstance().addImage(line, "bench/" + label->getString());
            const Rect box = label->getBoundingBox();
            quads.push_back({renderer->sdlTexture(*t),
                             SDL_FRect{box.getMinX(), 1280.f - box.getMaxY(), box.size.width, box.size.height}, label});
        }
    }

    // One plain frame, with the work limited to what SDL needs to show the same quads: no node
    // walk, no actions and no layout.
    void frame() {
        SDL_Renderer* r = renderer->getSdlRenderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Quad& q : quads) {
            // Colour and alpha modulation belong to the SDL texture, and the sprites share four
            // textures. Both are set before each copy, or a sprite would be drawn with the opacity
            // of the previous one using that texture.
            SDL_SetTextureColorMod(q.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.texture, q.node->getDisplayedOpacity());
            SDL_RenderCopyF(r, q.texture, nullptr, &q.dst);
        }
        SDL_RenderPresent(r);
    }
};

void BM_FrameWithoutDrawing(benchmark::State& state) {
    Session s;
    // Detached only after the session's own first step, so the timed steps run with no renderer to
    // draw to.
    Director::getInstance()->setRenderer(nullptr);
    for (auto _ : state)
        s.runner.step();
}
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawn(benchmark::State& state) {
    Session s;
    for (auto _ : state)
        s.runner.step();
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_PlainSdlFrame(benchmark::State& state) {
    // The session is not stepped inside the timed loop, so the opacities read by each plain frame
    // stay as the twelve steps left them.
    Session s;
    // Into the fades, so both loops blend with the same opacities (SDL's modulated blits are the slow ones).
    for (int i = 0; i < 12; ++i)
        s.runner.step();
    PlainLoop plain(s);
    for (auto _ : state)
        plain.frame();
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMicrosecond);

void BM_StepTenThousandActions(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    // 2500 nodes with four repeating actions each give the ten thousand. Every action repeats
    // forever, so the load does not shrink as iterations add up.
    for (int i = 0; i < 2500; ++i) {
        Node* n = Node::create();
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(0, 40)), MoveBy::create(0.5f, Vec2(0, -40)))));
        n->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
        n->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 2.f), ScaleTo::create(0.3f, 1.f))));
        n->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 80), FadeTo::create(0.4f, 255))));
        scene->addChild(n);
    }
    Director::getInstance()->setRenderer(nullptr);
    Director::getInstance()->runWithScene(scene);
    runner.step();
    ActionManager* actions = Director::getInstance()->getActionManager();
    // Reports the number of actions the manager really holds, so a result can be checked against
    // the expected 10000.
    state.counters["actions"] = static_cast<double>(actions->getNumberOfRunningActions());
    for (auto _ : state)
        actions->update(1.f / 60.f);
}
BENCHMARK(BM_StepTenThousandActions)->Unit(benchmark::kMicrosecond);

// The dialogue box typing a long line: the label the chapters use, one character more per call.
const std::string kLongLine =
    "민준님 안녕하세요 오늘은 처음으로 해외여행을 떠나는 날이에요 으아아아아아아아아아아아아아아아아아아아아아아아"
    "아아아아아아아아아아아아아아아악 비행기 시간에 늦지 않게 서둘러야겠어요 띄어쓰기없이아주길게이어지는한국어문장은"
    "글자사이에서끊어져야합니다";

// Lists every beginning of the long line that ends on a whole character, shortest first, the last
// being the full line.
std::vector<std::string> typedPrefixes() {
    std::vector<std::string> prefixes;
    for (size_t end = 1; end <= kLongLine.size(); ++end) {
        // A byte of the form 10xxxxxx continues a UTF-8 character, so cutting before it would
        // split one. The first Hangul syllable takes three bytes: ends 1 and 2 are skipped and 3
        // is kept. At the full length there is no next byte to look at, so that end is always
        // accepted.
        if (end < kLongLine.size() && (static_cast<unsigned char>(kLongLine[end]) & 0xC0) == 0x80)
            continue;
        prefixes.push_back(kLongLine.substr(0, end));
    }
    return prefixes;
}

Label* dialogueLabel() {
    return Label::createWithTTF("", FONT, 34, Size(638, 194), TextHAlignment::Left, TextVAlignment::Center);
}

void BM_TypeOneCharacter(benchmark::State& state) {
    HeadlessRunner runner;
    const std::vector<std::string> prefixes = typedPrefixes();
    Label* label = dialogueLabel();
    // The label joins no scene here, so this reference keeps it alive through the loop; the
    // release at the end balances it.
    label->retain();
    size_t next = 0;
    for (auto _ : state) {
        // After the full line the typing starts again from an empty label. The timer is paused
        // meanwhile, so clearing does not count as typing a character.
        if (next == prefixes.size()) {
            state.PauseTiming();
            label->setString("");
            next = 0;
            state.ResumeTiming();
        }
        label->setString(prefixes[next++]);
    }
    label->release();
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

/// Per-character cost of typing the long line, without drawing (as the headless player runs) and with the label
/// rendered and drawn every character (as on the desktop): mean and 99th percentile over several typings.
void printTypingCost() {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> prefixes = typedPrefixes();
    for (const bool drawn : {false, true}) {
        HeadlessRunner runner{drawing()};
        Scene* scene = Scene::create();
        Label* label = dialogueLabel();
        label->setPosition(360, 160);
        scene->addChild(label);
        Director::getInstance()->runWithScene(scene);
        runner.step();
        Renderer* renderer = runner.getRenderer();
        std::vector<double> costs;
        for (int round = 0; round < 20; ++round) {
            label->setString("");
            for (const std::string& prefix : prefixes) {
                // Clearing and presenting the frame cost the same whatever is typed: only the label is timed.
                if (drawn)
                    renderer->beginFrame();
                // The clock covers the text change and, in the drawn pass, the scene visit that
                // follows it. Without the visit, work the label puts off until drawing would be
                // missed.
                const auto t0 = Clock::now();
                label->setString(prefix);
                if (drawn)
                    scene->visit(*renderer, AffineTransform::IDENTITY);
                costs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                if (drawn)
                    renderer->endFrame();
            }
        }
        // The percentile is read by position, so the samples must be in ascending order: with 2000
        // of them it is the one at index 1980.
        std::sort(costs.begin(), costs.end());
        double sum = 0;
        for (double c : costs)
            sum += c;
        std::printf("typing a %zu-character line%s: mean %.1f us, 99th percentile %.1f us per character\n",
                    prefixes.size(), drawn ? ", label drawn each character" : "",
                    sum / static_cast<double>(costs.size()), costs[costs.size() * 99 / 100]);
    }
}

/// Drawn engine frames against plain SDL frames, interleaved so both see the same machine load.
void printRatio(const char* what, const std::function<void()>& engineFrame, PlainLoop& plain) {
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{};
    Clock::duration plainTime{};
    // Each round times 30 engine frames and then 30 plain ones, so 20 rounds make the 600 frames
    // by which the totals are divided below.
    for (int round = 0; round < 20; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < 30; ++i)
            engineFrame();
        auto t1 = Clock::now();
        for (int i = 0; i < 30; ++i)
            plain.frame();
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        plainTime += t2 - t1;
    }
    // Above 1 the engine is slower: 1.10 means its frames took ten percent longer than the plain
    // ones.
    const double ratio =
        std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(plainTime).count();
    std::printf("%s: drawn frame %.0f us, plain SDL frame %.0f us: ratio %.3f (target at most 1.15)\n", what,
                std::chrono::duration<double, std::micro>(engineTime).count() / 600,
                std::chrono::duration<double, std::micro>(plainTime).count() / 600, ratio);
}

void printOffscreenDrawRatio() {
    Session s;
    // Both loops share one renderer and one scene, so the plain frames follow the opacities
    // reached by the engine steps before them.
    PlainLoop plain(s);
    printRatio(
        "offscreen surface", [&] { s.runner.step(); }, plain);
}

/// The desktop program's way of drawing: the same renderer class on a window's own SDL renderer (hidden here,
/// so no display is needed), against plain SDL drawing on that renderer.
void printWindowDrawRatio() {
    HeadlessRunner runner; // SDL is up; its video driver makes windows without a display
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // Covers a failed window as well as a failed renderer. The error text is printed before the
    // window is destroyed, since later SDL calls may replace it.
    if (!sdl) {
        std::printf("window renderer: not available here (%s)\n", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    {
        // The inner scope ends the wrapper, the scene holder and the plain loop while the SDL
        // renderer they use still exists.
        SdlRenderer desktop(sdl);
        // From here runner.step() draws through the window's renderer instead of the runner's own.
        Director::getInstance()->setRenderer(&desktop);
        FrameScene frame;
        Director::getInstance()->runWithScene(frame.scene);
        runner.step();
        PlainLoop plain(&desktop, frame);
        const std::string what = std::string("window renderer (") + info.name + ")";
        printRatio(
            what.c_str(), [&] { runner.step(); }, plain);
        // The director holds a plain pointer to desktop, so it is cleared before desktop goes out
        // of scope.
        Director::getInstance()->setRenderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is refused with exit
    // code 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The comparisons run after the registered benchmarks and whatever filter was given, as they
    // are ordinary calls.
    printOffscreenDrawRatio();
    printWindowDrawRatio();
    printTypingCost();
    return 0;
}
