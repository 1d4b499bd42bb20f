#pragma once
// Chapter 9, the cloud jump home. Until the jump itself is built this chapter only shows its sky, so that
// chapter 8 has somewhere to fade into.

#include "TQGameLayer.h"
#include "engine/Scene.h"

/// The ninth chapter (tag 9, screen code 9); for now only its background.
class GameScene9 : public TQGameLayer {
public:
    /// A scene holding a new chapter 9 layer tagged 9.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene9* create();

    /// Reports the chapter.
    GameScene9();
    ~GameScene9() override;
    /// The sky behind the jump.
    bool init() override;
};
