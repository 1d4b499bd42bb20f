#pragma once
// Chapter 9, the cloud jump home: no words, only a sky taller than the screen. The player bounces from cloud to
// cloud, steered by two buttons, while the sky scrolls down under him, until he touches the unseen goal at the
// top (the full-screen ad, then chapter 10). Falling below the dialogue box starts the chapter again.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Event;
class Menu;
class Sprite;
class Touch;
struct Acceleration;
} // namespace engine

/// The ninth chapter (tag 9, screen code 9).
class GameScene9 : public TQGameLayer {
public:
    /// A scene holding a new chapter 9 layer tagged 9.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene9* create();

    /// Reports the chapter, keeps its single empty line and preloads the full-screen ad.
    GameScene9();
    ~GameScene9() override;
    /// The base's entering, then the swallowing touch listener of the two buttons.
    void onEnter() override;
    /// The base's, then the game starts and its music loops.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving; the tilt sensor is switched off again.
    void onExit() override;
    /// The sky with its clouds, houses, player and goal, game mode and the two buttons.
    bool init() override;
    /// A finger on a button holds it; any touch is claimed while input is on.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Nothing.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Any finger lifted releases both buttons.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// A finger taken away by the system releases both buttons, as lifting it would.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// Keeps 24 times the sideways tilt; nothing listens for it in this chapter.
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event) override;
    /// The base's.
    void buttonEnable() override;
    /// The base's.
    void buttonDisable() override;
    /// Never reached: no line is ever typed here, so the box stays off.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// Shows the player, switches the tilt sensor on, starts the first jump and the per-frame step.
    void gameStart();
    /// The normal jump from wherever the player stands.
    void playerJump();
    /// The long jump, aimed under the fail line.
    void playerJump2();
    /// One frame of play; the elapsed time is ignored, every motion is per frame.
    void tick(float dt);

private:
    void startJump(float dy, float height, float seconds);
    void wrapAround(const engine::Rect& playerRect);
    void steer();
    void clampAtTop();
    void landOnClouds();
    void scrollFor(engine::Sprite* cloud, const engine::Rect& cloudRect);
    void fail();
    void win();
    void releaseButtons();
    engine::Rect playerScreenRect() const;
    engine::Rect screenRect(engine::Sprite* sprite) const;
    engine::Rect goalRect() const;

    /// Never made: the chapter has no menu of its own.
    [[maybe_unused]] engine::Menu* itemMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Vector<engine::Sprite*> clouds;
    engine::Sprite* background;
    float accelX;
    engine::Sprite* success;
    engine::Sprite* lastScrollCloud;
    engine::Sprite* leftBtn;
    engine::Sprite* rightBtn;
    bool isLeftPressed;
    bool isRightPressed;
    bool isTouchEnabled;
};
