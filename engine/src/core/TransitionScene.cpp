/*
 * Holds a reference to both scenes of a transition and counts elapsed time until the duration is
 * reached.
 */
#include "engine/TransitionScene.h"

namespace engine {

TransitionScene::~TransitionScene() {
    releaseScenes();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init())
        return false;
    m_duration = duration > 0.f ? duration : 0.f;
    assignRetained(m_inScene, scene);
    return true;
}

void TransitionScene::setOutScene(Scene* scene) {
    assignRetained(m_outScene, scene);
}

bool TransitionScene::advance(float dt) {
    m_elapsed += static_cast<double>(dt);
    // The small margin lets a sum of frame times that falls just short through rounding still
    // finish on time.
    return m_elapsed + 1e-6 >= static_cast<double>(m_duration);
}

void TransitionScene::releaseScenes() {
    assignRetained<Scene>(m_inScene, nullptr);
    assignRetained<Scene>(m_outScene, nullptr);
}

} // namespace engine
