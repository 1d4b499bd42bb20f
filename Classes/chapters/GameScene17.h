#pragma once
// Chapter 17, the news on the television. Until the news is built this chapter only shows its room, so that
// chapter 16 has somewhere to fade into.

#include "TQGameLayer.h"
#include "engine/Scene.h"

/// The seventeenth chapter (tag 17, screen code 17); for now only its background.
class GameScene17 : public TQGameLayer {
public:
    /// A scene holding a new chapter 17 layer tagged 17.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene17* create();

    /// Reports the chapter.
    GameScene17();
    ~GameScene17() override;
    /// The room with the television.
    bool init() override;
};
