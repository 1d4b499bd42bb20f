#pragma once
// The frame loop: runs the scene, steps input, actions, timers and scene changes, and draws.

#include <functional>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

namespace engine {

class GLView;
class Renderer;
class Scene;
class TransitionScene;

/// The process-wide director (main thread). One frame, mainLoop(dt), does in order: queued input; the main-thread
/// queue; actions; timers; a pending scene change or transition step; drawing (when a renderer is set); the
/// autorelease pool.
class Director {
public:
    /// The director (never destroyed, so objects released during exit may still reach it).
    static Director* getInstance();

    /// Runs the first scene; it enters the stage during the next frame's scene-change step.
    void runWithScene(Scene* scene);
    /// Replaces the running scene during the scene-change step of the current frame (a later call in the same
    /// frame wins). A plain scene: old onExit and clean-up, new onEnter, new onEnterTransitionDidFinish.
    /// A transition: see TransitionFade. A replace while a transition runs aborts it: its outgoing scene exits,
    /// its incoming scene exits, then the new scene enters.
    void replaceScene(Scene* scene);
    /// The scene on stage; while a transition runs, the transition scene itself.
    Scene* getRunningScene() const { return m_runningScene; }
    /// The scene that hears input: the running scene, or during a transition its incoming scene.
    Scene* getInputScene() const;
    /// True while a transition runs.
    bool isInTransition() const;

    /// The design size, 720 x 1280.
    Size getWinSize() const { return Size(720.f, 1280.f); }

    /// One frame of dt seconds (see the class comment). Does nothing once ended or while animation is stopped.
    void mainLoop(float dt);
    /// Stops the loop for good: closes the main-thread queue and calls the backend's end hook.
    void end();
    /// True once end() was called.
    bool isEnded() const { return m_ended; }
    /// Installs what end() calls (the backend closes its window or leaves its loop).
    void setEndHook(std::function<void()> hook) { m_endHook = std::move(hook); }
    /// Installs what runs at the end of a frame in which a scene was let go (a replace, or a fade that ended or
    /// was cut short), after the autorelease pool: the texture cache forgets what no scene shows any more.
    void setSceneLetGoHook(std::function<void()> hook) { m_sceneLetGoHook = std::move(hook); }
    /// Stops updates and drawing (the app went to the background).
    void stopAnimation();
    /// Resumes updates and drawing; the first frame after it gets dt 0.
    void startAnimation();
    /// Whether updates and drawing are stopped.
    bool isAnimationStopped() const { return m_animationStopped; }
    /// Sets the frame period the backend's loop aims for.
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    /// The frame period the backend's loop aims for (1/60 s by default).
    float getAnimationInterval() const { return m_animationInterval; }
    /// The statistics overlay switch; we draw none.
    void setDisplayStats(bool) {}
    /// The number of frames run since the last reset.
    unsigned long getTotalFrames() const { return m_totalFrames; }

    /// The timers.
    Scheduler* getScheduler() { return &m_scheduler; }
    /// The actions.
    ActionManager* getActionManager() { return &m_actionManager; }
    /// The input dispatcher.
    EventDispatcher* getEventDispatcher() { return &m_eventDispatcher; }
    /// Sets what frames are drawn with (null: no drawing).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    /// What frames are drawn with, or null.
    Renderer* getRenderer() const { return m_renderer; }
    /// Sets the window (retained).
    void setGLView(GLView* view);
    /// The window, or null.
    GLView* getGLView() const { return m_glView; }
    /// Same as setGLView.
    void setOpenGLView(GLView* view) { setGLView(view); }
    /// Same as getGLView.
    GLView* getOpenGLView() const { return m_glView; }

    /// Tears down the running scene and every timer, action, listener and queued input, and starts over as new
    /// (tests). The renderer, window, end hook and scene-let-go hook are kept.
    void reset();

private:
    Director() = default;
    void applySceneChange();
    void finishTransition();
    void abortTransition();
    void enterScene(Scene* scene, bool finishEntrance);
    void exitScene(Scene* scene);
    void drawScene();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // retained
    Renderer* m_renderer = nullptr;
    GLView* m_glView = nullptr; // retained
    std::function<void()> m_endHook;
    std::function<void()> m_sceneLetGoHook;
    float m_animationInterval = 1.f / 60.f;
    unsigned long m_totalFrames = 0;
    bool m_ended = false;
    bool m_animationStopped = false;
    bool m_nextDeltaZero = false;
    bool m_sceneLetGo = false; // a scene exited in this frame
};

} // namespace engine
