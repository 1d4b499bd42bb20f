#pragma once
// Until the race to the gate is built, chapter 2 is its airport standing still: it reports itself and raises the
// saved chapter like every chapter, and carries on the music chapter 1 left playing.

#include "TQGameLayer.h"
#include "engine/Scene.h"

/// The second chapter (tag 2, screen code 2), as far as chapter 1's fade into it needs it.
class GameScene2 : public TQGameLayer {
public:
    /// A scene holding a new chapter 2 layer tagged 2.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene2* create();
    /// Reports the chapter.
    GameScene2();
    /// The base and the chapter's background.
    bool init() override;
};
