#pragma once
// Runs the engine with no window and no sound device: a virtual clock, offscreen drawing, injected input.

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/TouchPhase.h"

namespace engine {

class Application;
class Image;
class RecordingAudioDevice;
class Renderer;

/// Settings of a headless run.
struct HeadlessOptions {
    /// Asset directory searched first (empty: the Resources/ folder found next to the program).
    std::string assetsDir;
    /// Writable directory (empty: the default).
    std::string writableDir;
    /// The clock step in seconds.
    double step = 1.0 / 60.0;
    /// Size of the offscreen surface in pixels (the design area is fitted into it show-all).
    int surfaceWidth = 720;
    /// Height of the offscreen surface in pixels.
    int surfaceHeight = 1280;
    /// Draw every frame (benchmarks). Otherwise a frame is drawn only when it is captured, which shows the
    /// same picture (drawing changes nothing) and keeps long runs on a fine clock step fast.
    bool drawEveryFrame = false;
    /// How long, in real seconds, a frame waits for outstanding background work before it goes on without it
    /// (and the run is reported as no longer reproducible).
    double backgroundWorkLimit = 120.0;
};

/// One headless session: SDL with the dummy video driver, a 720 x 1280 view, the software renderer on an
/// offscreen surface, the image codec and fonts, the asset path, and a recording sound output instead of a
/// sound device. Time only moves when asked to; the recorder's clock moves with it.
/// Background work (BackgroundWork: HTTP transfers, the sound preload) takes no simulated time: results are
/// held, and before each frame the runner waits in real time until every job has finished, then hands their
/// results to the frame's main-thread queue in the order the jobs began. A job begun in one frame is thus heard
/// of in the next, on any machine and under any load.
/// One runner at a time; destroying it resets the director and empties the texture cache.
class HeadlessRunner {
public:
    /// Starts the session (see isReady).
    explicit HeadlessRunner(const HeadlessOptions& options = HeadlessOptions());
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    /// True when SDL and the offscreen renderer started.
    bool isReady() const;
    /// Starts the app: initGLContextAttrs, then applicationDidFinishLaunching; its result.
    bool launch(Application& app);

    /// Waits for the background work, then runs one frame of the current step.
    void step();
    /// Waits in real time until no background job is outstanding; false (with one error log line, and
    /// getOverdueWork() telling which) when the limit passed first. Frames then stop waiting.
    bool waitForBackgroundWork();
    /// Whether each step waits for the background work first (default true). A test that holds a transfer open
    /// on purpose while frames run turns it off and waits itself.
    void setWaitsForBackgroundWork(bool wait);
    /// What was still running when a wait ran out of time ("" while every wait succeeded).
    const std::string& getOverdueWork() const;
    /// Runs frames until at least seconds of simulated time have passed (within 1e-6 s).
    void advance(double seconds);
    /// Sets the clock step (1/60 s unless a test asks for finer).
    void setStep(double seconds);
    /// The clock step.
    double getStep() const;
    /// Simulated seconds since the start.
    double getTime() const;

    /// Queues a touch at a design point; dropped when outside the design area.
    void touch(TouchPhase phase, int id, const Vec2& designPoint);
    /// Queues a touch at a surface pixel (y down), converted by the view; false when it was dropped.
    bool touchAtPixel(TouchPhase phase, int id, float pixelX, float pixelY);
    /// Queues a key press or release.
    void key(int keyCode, bool pressed);
    /// Queues a tilt sample (g per axis) stamped with the simulated time.
    void tilt(double x, double y, double z);
    /// The app goes to the background (its hook is called).
    void enterBackground();
    /// The app comes back (its hook is called).
    void enterForeground();

    /// Reads the current frame back (as the last step left the stage); false on failure.
    bool capture(Image& image);
    /// Writes the current frame as PNG; false on failure.
    bool screenshot(const std::string& path);
    /// The renderer frames are drawn with.
    Renderer* getRenderer() const;
    /// What the game asked the sound output to do.
    RecordingAudioDevice& getAudio() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
