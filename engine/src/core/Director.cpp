/*
 * Drives a frame in a fixed order: input, functions queued for the main thread, actions, scheduled
 * callbacks, scene change or transition, drawing, then the autorelease pool. The running scene and
 * the waiting one are each held by a retain. replaceScene only stores its request, and mainLoop
 * carries it out once the frame's updates are done. Callbacks may call end(), so m_ended is
 * checked again between steps.
 */
#include "engine/Director.h"

#include "engine/Device.h"
#include "engine/GLView.h"
#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director(); // never destroyed: objects released at exit may still call it
    return director;
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

// A second request before the change replaces the first; null is ignored and leaves a waiting
// request in place.
void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    assignRetained(m_nextScene, scene);
}

Scene* Director::getInputScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(m_runningScene))
        return t->getInScene();
    return m_runningScene;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(m_runningScene) != nullptr;
}

void Director::setGLView(GLView* view) {
    assignRetained(m_glView, view);
}

void Director::mainLoop(float dt) {
    if (m_ended || m_animationStopped)
        return;
    // The first frame after startAnimation steps by zero, so time spent stopped does not make
    // actions jump.
    if (m_nextDeltaZero) {
        dt = 0.f;
        m_nextDeltaZero = false;
    }
    ++m_totalFrames;
    m_actionManager.beginFrame();
    m_scheduler.beginFrame();
    m_eventDispatcher.processQueuedInput();
    if (!m_ended)
        MainThreadQueue::instance().runPending();
    if (!m_ended)
        m_actionManager.update(dt);
    if (!m_ended)
        m_scheduler.update(dt);
    if (!m_ended) {
        // A waiting scene wins over a transition in progress, which is then aborted instead of
        // advanced. A new transition gets its first advance on the next frame.
        if (m_nextScene) {
            applySceneChange();
        } else if (auto* t = dynamic_cast<TransitionScene*>(m_runningScene)) {
            if (t->advance(dt))
                finishTransition();
        }
    }
    if (!m_ended)
        drawScene();
    // Drained after drawing, so objects autoreleased during the frame live until it has been
    // shown.
    AutoreleasePool::instance().drain();
    if (m_sceneLetGo) {
        // The old scene's nodes are gone now, so what they alone showed can go too.
        m_sceneLetGo = false;
        if (m_sceneLetGoHook) {
            // Run from a copy, so the hook may replace or clear m_sceneLetGoHook while it runs.
            auto hook = m_sceneLetGoHook;
            hook();
        }
    }
}

// With finishEntrance false, the scene gets its onEnterTransitionDidFinish later, from
// finishTransition.
void Director::enterScene(Scene* scene, bool finishEntrance) {
    RefGuard<Scene> keep(scene);
    scene->onEnter();
    if (finishEntrance && scene->isRunning())
        scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene) {
    // A transition that began with no running scene has no outgoing one to exit.
    if (!scene)
        return;
    RefGuard<Scene> keep(scene);
    if (scene->isRunning())
        scene->onExit();
    scene->cleanup();
    m_sceneLetGo = true;
}

void Director::applySceneChange() {
    Scene* next = m_nextScene; // takes over the retain
    // Cleared before any scene callback runs, so a replaceScene made from onEnter or onExit is
    // kept for the next frame.
    m_nextScene = nullptr;
    // Guarded before the release, so the count cannot reach zero between the two.
    RefGuard<Scene> keepNext(next);
    next->release();

    if (isInTransition())
        abortTransition();

    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        // The outgoing scene's claimed touches end here: nobody gets touches until the fade is over.
        m_eventDispatcher.cancelAllTouches();
        // Null at the first scene, and also when a transition was just aborted: that exits both
        // its scenes and leaves nothing to fade from.
        Scene* outgoing = m_runningScene; // its retain moves to the transition
        transition->setOutScene(outgoing);
        if (outgoing)
            outgoing->release();
        m_runningScene = transition;
        transition->retain();
        transition->onEnter();
        if (Scene* in = transition->getInScene())
            enterScene(in, false);
        return;
    }

    Scene* old = m_runningScene;
    m_runningScene = nullptr;
    if (old) {
        exitScene(old);
        old->release();
    }
    m_runningScene = next;
    next->retain();
    enterScene(next, true);
}

void Director::finishTransition() {
    auto* transition = static_cast<TransitionScene*>(m_runningScene);
    RefGuard<TransitionScene> keep(transition);
    Scene* in = transition->getInScene();
    // Holds the incoming scene across releaseScenes, until m_runningScene has its own retain.
    RefGuard<Scene> keepIn(in);
    exitScene(transition->getOutScene());
    transition->onExit();
    transition->cleanup();
    transition->releaseScenes();
    m_runningScene = in;
    if (in)
        in->retain();
    transition->release();
    // The scene already entered when the transition began, so only the end of its entrance is
    // reported.
    if (in && in->isRunning())
        in->onEnterTransitionDidFinish();
}

void Director::abortTransition() {
    auto* transition = static_cast<TransitionScene*>(m_runningScene);
    RefGuard<TransitionScene> keep(transition);
    m_runningScene = nullptr;
    exitScene(transition->getOutScene());
    exitScene(transition->getInScene());
    transition->onExit();
    transition->cleanup();
    transition->releaseScenes();
    transition->release();
}

void Director::drawScene() {
    if (!m_renderer)
        return;
    m_renderer->beginFrame();
    // Without a scene the frame is still begun, ended and shown.
    if (m_runningScene)
        m_runningScene->visit(*m_renderer, AffineTransform::IDENTITY);
    m_renderer->endFrame();
    if (m_glView)
        m_glView->swapBuffers();
}

void Director::end() {
    if (m_ended)
        return;
    m_ended = true;
    MainThreadQueue::instance().close();
    if (m_endHook) {
        auto hook = m_endHook;
        hook();
    }
}

void Director::stopAnimation() {
    m_animationStopped = true;
}

void Director::startAnimation() {
    if (!m_animationStopped)
        return;
    m_animationStopped = false;
    m_nextDeltaZero = true;
}

// Clears scenes, input and timing but keeps the view, the renderer and the hooks. Scenes exit
// first, while listeners, actions and schedules still exist.
void Director::reset() {
    if (m_nextScene) {
        Scene* next = m_nextScene;
        m_nextScene = nullptr;
        next->release();
    }
    if (isInTransition()) {
        abortTransition();
    } else if (m_runningScene) {
        Scene* old = m_runningScene;
        m_runningScene = nullptr;
        exitScene(old);
        old->release();
    }
    m_eventDispatcher.clearInput();
    m_eventDispatcher.removeAllEventListeners();
    m_actionManager.removeAllActions();
    m_scheduler.unscheduleAll();
    // Closing drops the functions still waiting; reopening lets the queue take new ones.
    MainThreadQueue::instance().close();
    MainThreadQueue::instance().reopen();
    Device::setAccelerometerEnabled(false);
    AutoreleasePool::instance().drain();
    m_ended = false;
    m_animationStopped = false;
    m_nextDeltaZero = false;
    // exitScene may have set this; the hook is not called for scenes dropped by a reset.
    m_sceneLetGo = false;
    m_totalFrames = 0;
    m_animationInterval = 1.f / 60.f;
}

} // namespace engine
