#pragma once
// Chapter 10, the landing: back from the cloud jumps the player comes spinning in from the upper right, lands
// with a hop, says his three lines and dashes off the left edge towards home, into chapter 11. Nothing here can
// be failed, and the chapter's music carries on until chapter 11 plays its own.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Menu;
class Sprite;
} // namespace engine

/// The tenth chapter (tag 10, screen code 10).
class GameScene10 : public TQGameLayer {
public:
    /// A scene holding a new chapter 10 layer tagged 10.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene10* create();

    /// Reports the chapter and fills its three lines.
    GameScene10();
    ~GameScene10() override;
    /// The background and the small player beyond the right edge, high up.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the landing, then the chapter's music looping.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving; the music goes on.
    void onExit() override;
    /// The base's; nothing here calls it.
    void buttonEnable() override;
    /// The base's; nothing here calls it.
    void buttonDisable() override;
    /// Reads the next line or, after the last, runs the player off to chapter 11; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The landing: a spinning flight to the ground, a hop, then line 0.
    void gameStart();

private:
    void landed();
    void runOff();

    /// Never made: the chapter has no menu of its own.
    [[maybe_unused]] engine::Menu* itemMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
};
