/*
 * Drives the engine frame by frame on a virtual clock, drawing through SDL into a memory surface
 * instead of a window. The constructor resets the engine's shared singletons and builds the
 * renderer; callers then check that it is ready, launch an application and advance. One step lets
 * background work finish, delivers its results, runs the director's main loop, and then moves the
 * audio and the clock on by the same amount. Input is queued in the director's event dispatcher.
 * Since the director, caches and queues are process-wide, the destructor puts them back before
 * another run uses them.
 */
#include "engine/headless/HeadlessRunner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "../sdl/SdlRenderer.h"
#include "../sdl/SdlServices.h"
#include "engine/Application.h"
#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/headless/RecordingAudioDevice.h"
#include "engine/platform/AudioEngine.h"

namespace engine {

struct HeadlessRunner::Impl {
    // Declared first so that it is destroyed last, after the destructor body has freed the SDL
    // objects below.
    SdlServices services{true};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    GLView* view = nullptr;
    std::shared_ptr<RecordingAudioDevice> audio = std::make_shared<RecordingAudioDevice>();
    Application* app = nullptr;
    double step = 1.0 / 60.0;
    double time = 0.0;
    bool drawEveryFrame = false;
    bool waitForWork = true;
    double workLimit = 120.0;
    // Names of the jobs that outlasted a wait. Once this is not empty, step() no longer waits.
    std::string overdue;
};

HeadlessRunner::HeadlessRunner(const HeadlessOptions& options) : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.step = options.step > 0.0 ? options.step : 1.0 / 60.0;
    d.drawEveryFrame = options.drawEveryFrame;
    d.workLimit = options.backgroundWorkLimit;
    // Finished jobs keep their results until step() asks for them, so they arrive between frames
    // and not whenever a thread happens to end.
    BackgroundWork::instance().setHoldResults(true);
    // Every run starts from its own asset directory, never from what an earlier run added.
    const std::string assets = options.assetsDir.empty() ? FileUtils::defaultResourcesDirectory() : options.assetsDir;
    FileUtils::getInstance().setSearchPaths(assets.empty() ? std::vector<std::string>{} : std::vector{assets});
    if (!options.writableDir.empty())
        FileUtils::getInstance().setWritablePath(options.writableDir);
    // Textures of an earlier session may name files of another asset directory.
    TextureCache::getInstance().removeAllTextures();
    MainThreadQueue::instance().reopen();

    Director* director = Director::getInstance();
    director->reset();
    d.view = GLView::create("Morvanlit");
    d.view->setFrameSize(static_cast<float>(options.surfaceWidth), static_cast<float>(options.surfaceHeight));
    d.view->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
    director->setGLView(d.view);
    director->setAnimationInterval(static_cast<float>(d.step));
    // A name the search paths cannot resolve is passed on as it is, not as an empty path.
    AudioEngine::getInstance()->init(d.audio, [](const std::string& asset) {
        const std::string full = FileUtils::getInstance().fullPathForFilename(asset);
        return full.empty() ? asset : full;
    });

    // From here on a failure just returns, leaving the renderer null, which is what isReady()
    // reports.
    if (!d.services.isReady())
        return;
    d.surface =
        SDL_CreateRGBSurfaceWithFormat(0, options.surfaceWidth, options.surfaceHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (d.surface)
        d.sdlRenderer = SDL_CreateSoftwareRenderer(d.surface);
    if (!d.sdlRenderer) {
        log(LogLevel::Error, std::string("headless: cannot create the offscreen renderer: ") + SDL_GetError());
        return;
    }
    d.renderer = std::make_unique<SdlRenderer>(d.sdlRenderer);
    // Without this the director has no renderer from here, and capture() draws the scene on
    // request.
    if (d.drawEveryFrame)
        director->setRenderer(d.renderer.get());
}

HeadlessRunner::~HeadlessRunner() {
    Impl& d = *m_impl;
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    director->setGLView(nullptr);
    AudioEngine::getInstance()->end();
    // Results of this session's work belong to nobody now; later ones go to the queue as they come.
    BackgroundWork::instance().dropHeld();
    BackgroundWork::instance().setHoldResults(false);
    MainThreadQueue::instance().reopen();
    AutoreleasePool::instance().drain();
    TextureCache::getInstance().removeAllTextures();
    // Takes apart in reverse order of creation: the wrapper uses the SDL renderer, and that one
    // draws into the surface.
    d.renderer.reset();
    if (d.sdlRenderer)
        SDL_DestroyRenderer(d.sdlRenderer);
    if (d.surface)
        SDL_FreeSurface(d.surface);
}

bool HeadlessRunner::isReady() const {
    return m_impl->renderer != nullptr;
}

// Keeps only the address of the application, which must outlive later enterBackground() and
// enterForeground() calls.
bool HeadlessRunner::launch(Application& app) {
    m_impl->app = &app;
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

void HeadlessRunner::step() {
    // After one overdue wait the run goes on without waiting; otherwise a stuck job could cost the
    // full limit on every frame.
    if (m_impl->waitForWork && m_impl->overdue.empty())
        waitForBackgroundWork();
    // Collected before the frame's input, so work begun during this frame (by a tap, say) always waits for the
    // next one, however quickly it ends.
    BackgroundWork::instance().deliverFinished();
    Director::getInstance()->mainLoop(static_cast<float>(m_impl->step));
    m_impl->audio->advance(m_impl->step);
    // The clock moves last, so code running inside a frame reads the time at which that frame
    // began: 0 in the first.
    m_impl->time += m_impl->step;
}

// Returns true when nothing is left running, false when the limit ran out. The names gathered on
// failure are kept for getOverdueWork().
bool HeadlessRunner::waitForBackgroundWork() {
    Impl& d = *m_impl;
    BackgroundWork& work = BackgroundWork::instance();
    const auto limit =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(d.workLimit));
    if (work.outstanding() == 0 || work.waitIdle(limit))
        return true;
    d.overdue.clear();
    for (const std::string& name : work.outstandingNames())
        d.overdue += (d.overdue.empty() ? "" : ", ") + name;
    // A job may end between the timed-out wait and the listing. The text must still not be empty,
    // because step() reads it as the sign of a failed wait.
    if (d.overdue.empty())
        d.overdue = "a job that ended just as the wait ran out";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", d.workLimit);
    log(LogLevel::Error, "headless: background work still running after " + std::string(seconds) + " s: " + d.overdue +
                             "; frames go on without waiting, so this run may not repeat");
    return false;
}

void HeadlessRunner::setWaitsForBackgroundWork(bool wait) {
    m_impl->waitForWork = wait;
}

const std::string& HeadlessRunner::getOverdueWork() const {
    return m_impl->overdue;
}

void HeadlessRunner::advance(double seconds) {
    // Rounds up to whole frames: 0.02 s at 1/60 is 1.2 steps, so 2 frames. The small subtraction
    // keeps a quotient such as 60.0000000001 from costing a 61st frame. Zero or negative seconds
    // run none.
    const double frames = std::ceil(seconds / m_impl->step - 1e-6);
    for (long i = 0; i < static_cast<long>(frames); ++i)
        step();
}

void HeadlessRunner::setStep(double seconds) {
    if (seconds > 0.0)
        m_impl->step = seconds;
}

double HeadlessRunner::getStep() const {
    return m_impl->step;
}

double HeadlessRunner::getTime() const {
    return m_impl->time;
}

// Takes design coordinates, with the edges counted as inside. The touch is only queued here.
void HeadlessRunner::touch(TouchPhase phase, int id, const Vec2& designPoint) {
    const Size design = Director::getInstance()->getWinSize();
    const bool inside =
        designPoint.x >= 0.f && designPoint.y >= 0.f && designPoint.x <= design.width && designPoint.y <= design.height;
    // A finger that slid off the screen still ends (or cancels) its touch.
    if (!inside && (phase == TouchPhase::Began || phase == TouchPhase::Moved))
        return;
    Director::getInstance()->getEventDispatcher()->queueTouch(phase, id, designPoint);
}

bool HeadlessRunner::touchAtPixel(TouchPhase phase, int id, float pixelX, float pixelY) {
    Vec2 point;
    // A pixel that does not map to a design point queues nothing, whatever the phase.
    if (!m_impl->view->convertToDesign(pixelX, pixelY, point))
        return false;
    Director::getInstance()->getEventDispatcher()->queueTouch(phase, id, point);
    return true;
}

void HeadlessRunner::key(int keyCode, bool pressed) {
    Director::getInstance()->getEventDispatcher()->queueKey(keyCode, pressed);
}

void HeadlessRunner::tilt(double x, double y, double z) {
    // Stamped with the virtual clock, so the same script gives the same timestamps.
    Director::getInstance()->getEventDispatcher()->queueAcceleration(x, y, z, m_impl->time);
}

void HeadlessRunner::enterBackground() {
    if (m_impl->app)
        m_impl->app->applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    if (m_impl->app)
        m_impl->app->applicationWillEnterForeground();
}

bool HeadlessRunner::capture(Image& image) {
    Impl& d = *m_impl;
    if (!d.renderer)
        return false;
    // When every frame is drawn, the surface already holds the last one. Otherwise the running
    // scene is drawn now, without advancing time or running the main loop.
    if (!d.drawEveryFrame) {
        d.renderer->beginFrame();
        if (Scene* scene = Director::getInstance()->getRunningScene())
            scene->visit(*d.renderer, AffineTransform::IDENTITY);
        d.renderer->endFrame();
    }
    return d.renderer->readPixels(image);
}

bool HeadlessRunner::screenshot(const std::string& path) {
    Image image;
    return capture(image) && image.saveToFile(path);
}

Renderer* HeadlessRunner::getRenderer() const {
    return m_impl->renderer.get();
}

RecordingAudioDevice& HeadlessRunner::getAudio() const {
    return *m_impl->audio;
}

} // namespace engine
