#pragma once
// Chapter 1, departure: in the airport the player waddles in from the right and thinks aloud in six lines
// before he hurries off to his plane.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

/// The first chapter (tag 1, screen code 1).
class GameScene1 : public TQGameLayer {
public:
    /// A scene holding a new chapter 1 layer tagged 1.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene1* create();

    /// Reports the chapter and fills its lines with the nickname as it is now.
    GameScene1();
    ~GameScene1() override;
    /// The airport and the player beyond the right edge; the entrance is queued at once.
    bool init() override;
    /// The base's entering, then the crowd's murmur, looping.
    void onEnter() override;
    /// The base's leaving.
    void onExit() override;

    /// The player walks in and, once he stands, speaks line 0.
    void gameStart();
    /// The base's only: the chapter has no menu of its own.
    void buttonEnable() override;
    /// The base's only: the chapter has no menu of its own.
    void buttonDisable() override;
    /// Reads the next line, or after the sixth fades into chapter 2.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

private:
    engine::Sprite* player;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
};
