#pragma once
// Until the launch scene is built, the intro is an empty layer that asks the host for its permission step and,
// when the host reports that it is ready, goes straight on to the main menu.

#include "engine/Layer.h"
#include "engine/Scene.h"

/// The launch layer (tag 1000 in its scene), as far as the host's start callback needs it.
class IntroScene : public engine::Layer {
public:
    /// A scene holding a new intro layer tagged INTRO_LAYER_TAG.
    static engine::Scene* createScene();
    /// Two-step creation.
    static IntroScene* create();

    /// Asks the host for its permission step, which it answers through the start callback.
    void onEnter() override;
    /// The host is ready: on to the main menu.
    void initStart();
};
