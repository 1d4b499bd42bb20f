/*
 * Opens a desktop window, connects the engine to SDL and runs the app on the calling thread until
 * the window closes or the director ends. Each turn of the loop drains the SDL events, gives the
 * director one time step and sleeps for what is left of the frame period. Window events resize the
 * GLView or send the app to and from the background; input goes to SdlInputPump, which turns
 * window positions into design points through WindowEvents. The hooks set up before the loop refer
 * to locals of run, so the teardown clears them before it returns.
 */
#include "engine/sdl/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "SdlAudioDevice.h"
#include "SdlInputPump.h"
#include "SdlRawKeys.h"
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
#include "engine/ui/AlertView.h"
#include "engine/ui/TextInputSink.h"

namespace engine {

namespace {
// A stall (a dragged window, a breakpoint) must not make the game jump ahead.
constexpr double MAX_STEP = 0.1;

// SDL reads these attributes when it creates a GL window or context, so this must run after the
// app's initGLContextAttrs and before SDL_CreateWindow.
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

/// The window's renderer: the alerts open in the window go over each frame just before it is shown.
class WindowRenderer : public SdlRenderer {
public:
    using SdlRenderer::SdlRenderer;
    void endFrame() override {
        ui::AlertView::drawOpen(*this);
        SdlRenderer::endFrame();
    }
};

/// What the window does besides input: its size follows the drawable, minimising is the app's background.
class WindowEvents {
public:
    WindowEvents(SDL_Window* window, SDL_Renderer* renderer, Application& app)
        : m_window(window), m_renderer(renderer), m_app(app) {}

    /// Keeps the view's frame size equal to the drawable size.
    void syncFrameSize() {
        int w = 0;
        int h = 0;
        // An empty or unreadable size is skipped, so the view keeps its last usable frame size.
        if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
            if (GLView* view = Director::getInstance()->getGLView())
                view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        }
    }

    /// The window pixel as a design point; false in a bar.
    bool toDesign(int x, int y, Vec2& out) const {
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
        // If a window 800 units wide has a drawable of 1600 pixels, sx is 2 and x = 100 is
        // converted as pixel 200. Without a view the result is false and out stays untouched.
        return view && view->convertToDesign(static_cast<float>(x) * sx, static_cast<float>(y) * sy, out);
    }

    void handle(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag keeps the two app hooks paired: a repeated minimise calls the background
            // hook once, and a restore from the maximised state, which SDL reports with the same
            // event, calls no foreground hook.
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
        default:
            break;
        }
    }

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    Application& m_app;
    bool m_minimised = false;
};

/// Handles every pending event; false once the window asked to close.
bool pumpEvents(WindowEvents& window, SdlInputPump& input) {
    SDL_Event e;
    // A quit request returns at once, leaving later events in the queue and skipping finishEvents.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            return false;
        if (e.type == SDL_WINDOWEVENT)
            window.handle(e.window);
        // Where the system warns of low memory, pictures no scene shows are decoded again when next needed.
        if (e.type == SDL_APP_LOWMEMORY)
            TextureCache::getInstance().removeUnusedTextures();
        // A press recognised here goes to rawKeyPress instead of handle, so one event is never
        // passed to both.
        if (const SDL_Keycode key = rawKeyPressOf(e)) {
            input.rawKeyPress(key);
        } else {
            input.handle(e);
        }
    }
    // Runs once per pump after the queue is empty, even when no event came. The time is in
    // seconds: 1500 ticks become 1.5.
    input.finishEvents(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    return true;
}
} // namespace

// Returns 0 after a normal run, and 1 when SDL, the window or the renderer cannot start or the app
// refuses to launch.
int DesktopRunner::run(Application& app) {
    // As the first local it is destroyed last, after the input pump and the audio pointer below.
    SdlServices services(false);
    if (!services.isReady())
        return 1;
    if (!m_options.assetsDir.empty())
        FileUtils::getInstance().setSearchPath(m_options.assetsDir);
    if (!m_options.writableDir.empty())
        FileUtils::getInstance().setWritablePath(m_options.writableDir);

    app.initGLContextAttrs();
    applyGLAttributes();
    // The window stays hidden until the app has launched and the title and frame size are set.
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.windowWidth,
                                          m_options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        log(LogLevel::Error, std::string("desktop: cannot open a window: ") + SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer)
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        log(LogLevel::Error, std::string("desktop: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    auto renderer = std::make_unique<WindowRenderer>(sdlRenderer, true);
    auto audio = std::make_shared<SdlAudioDevice>();
    // An asset that cannot be resolved is passed on under its own name.
    AudioEngine::getInstance()->init(audio, [](const std::string& asset) {
        const std::string full = FileUtils::getInstance().fullPathForFilename(asset);
        return full.empty() ? asset : full;
    });

    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    bool running = true;
    director->setEndHook([&running] { running = false; });
    WindowEvents windowEvents(window, sdlRenderer, app);
    SdlInputPump input([&windowEvents](int x, int y, Vec2& out) { return windowEvents.toDesign(x, y, out); },
                       [](bool on) {
                           if (on) {
                               SDL_StartTextInput();
                           } else {
                               SDL_StopTextInput();
                           }
                       });
    // SDL can start with text input on; from here the callback above decides.
    SDL_StopTextInput();
    // Input methods keep some key presses from SDL; the window system's own events still show them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    ui::TextInputSink::setPhysicalKeyboard(true);
    ui::TextInputSink::onTextInputWanted = [&input](bool) { input.syncTextInput(); };
    ui::TextInputSink::onCompositionSettled = [&input](const std::string& composition) {
        input.compositionSettled(composition);
    };

    int status = 0;
    // A refused launch skips the loop but still goes through the whole teardown below.
    if (!app.applicationDidFinishLaunching()) {
        log(LogLevel::Error, "desktop: the app did not start");
        status = 1;
        running = false;
    }
    // The app may have set its own view while launching; one is created only if it did not,
    // because the next line dereferences it.
    if (!director->getGLView())
        director->setGLView(GLView::create("Morvanlit"));
    SDL_SetWindowTitle(window, director->getGLView()->getViewName().c_str());
    // Resizes before this point found no view to update, so the first size is set by hand.
    windowEvents.syncFrameSize();
    SDL_ShowWindow(window);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // The clock starts after launching, so loading time does not count towards the first step.
    Uint64 last = SDL_GetPerformanceCounter();
    while (running && !director->isEnded()) {
        if (!pumpEvents(windowEvents, input))
            break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall of 1.5 s reaches the game as 0.1 s; the rest is dropped, not made up later.
        const double dt = std::min(static_cast<double>(now - last) / static_cast<double>(frequency), MAX_STEP);
        last = now;
        director->mainLoop(static_cast<float>(dt));
        // Sleep what is left of the frame period.
        const double interval = director->getAnimationInterval();
        // With an interval of 1/60 s and 10 ms spent, 6.67 ms are left and the cast makes that a
        // delay of 6 ms. The sleep is part of the next dt, because last was taken before mainLoop.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }

    // Closing the window leaves the director running, so it is ended here, while the renderer and
    // sound output are still installed.
    if (!director->isEnded())
        director->end();
    ui::AlertView::closeAll();
    // These static callbacks capture the local input pump and would dangle after the return.
    ui::TextInputSink::onTextInputWanted = nullptr;
    ui::TextInputSink::onCompositionSettled = nullptr;
    ui::TextInputSink::setPhysicalKeyboard(false);
    director->setEndHook(nullptr);
    director->setRenderer(nullptr);
    AudioEngine::getInstance()->end();
    // The cache is emptied before the renderers go, as SDL_DestroyRenderer also frees the textures
    // made with it. The wrapper goes before the SDL renderer it was given, and the window last.
    TextureCache::getInstance().removeAllTextures();
    renderer.reset();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    return status;
}

} // namespace engine
