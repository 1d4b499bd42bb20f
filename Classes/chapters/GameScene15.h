#pragma once
// Chapter 15, the passing woman: on a street the player hears strange voices out of nowhere and wants to ask a
// passer-by whether she hears them too. A woman walks back and forth across the street; once the player taps her
// she comes over, takes his call for a pick-up line, hears nothing, and shoves past him. Then chapter 16 follows.
// Nothing here can be failed.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Event;
class Menu;
class Sprite;
class Touch;
} // namespace engine

/// The fifteenth chapter (tag 15, screen code 15).
class GameScene15 : public TQGameLayer {
public:
    /// A scene holding a new chapter 15 layer tagged 15.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene15* create();

    /// Reports the chapter and fills its lines.
    GameScene15();
    ~GameScene15() override;
    /// The street, the player just off the right edge with his eye, the woman just off the left edge with her bag.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the touch listener for the woman, the walk in, and the street's music only if none plays.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;

    /// The player walks in from the right edge and, once he stands, speaks line 0 while the woman starts walking.
    void gameStart();
    /// The base's; this chapter has no menus of its own.
    void buttonEnable() override;
    /// The base's; this chapter has no menus of its own.
    void buttonDisable() override;
    /// Reads the next line, opens the tap on the woman, or lets her shove past into chapter 16; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// While the woman may be tapped, claims the touch, and a touch on her brings her over.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Nothing.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Nothing.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void playerSays();
    void womanSays();
    void startPatrol();
    void womanTapped();
    void womanArrived();
    void womanSpeaks();
    void womanShoves();

    /// Never made: the chapter has no menu of its own.
    [[maybe_unused]] engine::Menu* menu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Sprite* woman;
    engine::Sprite* bag;
    bool womanTouchable;
};
