#pragma once
// The base of the main menu: the window size, and the back key handed to the environment.

#include "engine/KeyCode.h"
#include "engine/Layer.h"

namespace engine {
class Event;
}

/// The main menu's base layer; subclasses that override init or onEnter call these first.
class TQCCMainLayer : public engine::Layer {
public:
    /// Allocates only; subclasses are made through the engine's two-step creation.
    TQCCMainLayer();
    ~TQCCMainLayer() override;

    /// Listens for keys while on stage.
    void onEnter() override;
    /// Leaves the stage.
    void onExit() override;
    /// Keeps the window size.
    bool init() override;
    /// The back key, on its release, goes to the environment; other keys do nothing.
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;

    /// The window size, once initialised.
    engine::Size winSize;
};
