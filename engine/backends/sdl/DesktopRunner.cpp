#include "engine/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "SdlAudioDevice.h"
#include "SdlRenderer.h"
#include "SdlServices.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/TextInputSink.h"

namespace engine {

namespace {
// A stall (a dragged window, a breakpoint) must not make the game jump ahead.
constexpr double MAX_STEP = 0.1;
// Arrow keys tilt the "device" by about half a g per axis.
constexpr double TILT = 0.5;

void applyGLAttributes() {
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
}

/// Turns SDL events into the engine's input queue.
class InputPump {
public:
    InputPump(SDL_Window* window, SDL_Renderer* renderer, Application& app)
        : m_window(window), m_renderer(renderer), m_app(app) {}

    /// Handles every pending event; false once the window asked to close.
    bool pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            handle(e);
        }
        queueTilt();
        return true;
    }

    /// Keeps the view's frame size equal to the drawable size.
    void syncFrameSize() {
        int w = 0;
        int h = 0;
        if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
            if (GLView* view = Director::getInstance()->getGLView())
                view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        }
    }

private:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    /// The window pixel as a design point; false in a bar.
    bool toDesign(int x, int y, Vec2& out) {
        GLView* view = Director::getInstance()->getGLView();
        int ww = 0;
        int wh = 0;
        int rw = 0;
        int rh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        SDL_GetRendererOutputSize(m_renderer, &rw, &rh);
        // Mouse positions are in window units, which differ from drawable pixels on dense screens.
        const float sx = ww > 0 ? static_cast<float>(rw) / static_cast<float>(ww) : 1.f;
        const float sy = wh > 0 ? static_cast<float>(rh) / static_cast<float>(wh) : 1.f;
        return view && view->convertToDesign(static_cast<float>(x) * sx, static_cast<float>(y) * sy, out);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_WINDOWEVENT: handleWindow(e.window); break;
        // Where the system warns of low memory, pictures no scene shows are decoded again when next needed.
        case SDL_APP_LOWMEMORY:
            TextureCache::getInstance().removeUnusedTextures();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p;
                if (toDesign(e.button.x, e.button.y, p)) {
                    m_touching = true;
                    dispatcher()->queueTouch(TouchPhase::Began, 0, p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_touching) {
                Vec2 p;
                if (toDesign(e.motion.x, e.motion.y, p)) dispatcher()->queueTouch(TouchPhase::Moved, 0, p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m_touching) {
                m_touching = false;
                Vec2 p;
                // Let go over a bar: the touch is taken away rather than ended somewhere it never was.
                if (toDesign(e.button.x, e.button.y, p)) {
                    dispatcher()->queueTouch(TouchPhase::Ended, 0, p);
                } else {
                    dispatcher()->queueTouch(TouchPhase::Cancelled, 0, Vec2());
                }
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(e.key); break;
        case SDL_TEXTINPUT:
            if (auto* sink = ui::TextInputSink::focused()) {
                sink->setComposition("");
                sink->insertText(e.text.text);
            }
            break;
        case SDL_TEXTEDITING:
            if (auto* sink = ui::TextInputSink::focused()) sink->setComposition(e.edit.text);
            break;
        default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_minimised) {
                m_minimised = true;
                m_app.applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (m_minimised) {
                m_minimised = false;
                m_app.applicationWillEnterForeground();
            }
            break;
        default: break;
        }
    }

    void handleKey(const SDL_KeyboardEvent& k) {
        const bool pressed = k.type == SDL_KEYDOWN;
        ui::TextInputSink* sink = ui::TextInputSink::focused();
        switch (k.keysym.sym) {
        case SDLK_LEFT: m_left = pressed; return;
        case SDLK_RIGHT: m_right = pressed; return;
        case SDLK_UP: m_up = pressed; return;
        case SDLK_DOWN: m_down = pressed; return;
        case SDLK_ESCAPE:
            if (!k.repeat) dispatcher()->queueKey(static_cast<int>(KeyCode::Back), pressed);
            return;
        case SDLK_BACKSPACE:
            if (sink) {
                if (pressed) sink->deleteBackward();
            } else if (!k.repeat) {
                dispatcher()->queueKey(static_cast<int>(KeyCode::Back), pressed);
            }
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (sink && pressed) sink->done();
            return;
        default:
            if (!k.repeat) dispatcher()->queueKey(static_cast<int>(k.keysym.sym), pressed);
            return;
        }
    }

    void queueTilt() {
        const bool held = m_left || m_right || m_up || m_down;
        // One level sample after the keys are let go, so the game sees the device come back flat.
        if (!held && !m_tilting) return;
        m_tilting = held;
        const double x = (m_right ? TILT : 0.0) - (m_left ? TILT : 0.0);
        const double y = (m_up ? TILT : 0.0) - (m_down ? TILT : 0.0);
        dispatcher()->queueAcceleration(x, y, -1.0, static_cast<double>(SDL_GetTicks64()) / 1000.0);
    }

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    Application& m_app;
    bool m_touching = false;
    bool m_minimised = false;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    bool m_tilting = false;
};
} // namespace

int DesktopRunner::run(Application& app) {
    SdlServices services(false);
    if (!services.isReady()) return 1;
    if (!m_options.assetsDir.empty()) FileUtils::getInstance().setSearchPath(m_options.assetsDir);
    if (!m_options.writableDir.empty()) FileUtils::getInstance().setWritablePath(m_options.writableDir);

    app.initGLContextAttrs();
    applyGLAttributes();
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.windowWidth,
                                          m_options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        log(LogLevel::Error, std::string("desktop: cannot open a window: ") + SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        log(LogLevel::Error, std::string("desktop: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer, true);
    auto audio = std::make_shared<SdlAudioDevice>();
    AudioEngine::getInstance()->init(audio, [](const std::string& asset) {
        const std::string full = FileUtils::getInstance().fullPathForFilename(asset);
        return full.empty() ? asset : full;
    });

    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    bool running = true;
    director->setEndHook([&running] { running = false; });
    ui::TextInputSink::onTextInputWanted = [](bool wanted) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
    SDL_StopTextInput();

    InputPump input(window, sdlRenderer, app);
    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        log(LogLevel::Error, "desktop: the app did not start");
        status = 1;
        running = false;
    }
    if (!director->getGLView()) director->setGLView(GLView::create("Morvanlit"));
    SDL_SetWindowTitle(window, director->getGLView()->getViewName().c_str());
    input.syncFrameSize();
    SDL_ShowWindow(window);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (running && !director->isEnded()) {
        if (!input.pump()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(static_cast<double>(now - last) / static_cast<double>(frequency), MAX_STEP);
        last = now;
        director->mainLoop(static_cast<float>(dt));
        // Sleep what is left of the frame period.
        const double interval = director->getAnimationInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }

    if (!director->isEnded()) director->end();
    ui::TextInputSink::onTextInputWanted = nullptr;
    director->setEndHook(nullptr);
    director->setRenderer(nullptr);
    AudioEngine::getInstance()->end();
    TextureCache::getInstance().removeAllTextures();
    renderer.reset();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    return status;
}

} // namespace engine
