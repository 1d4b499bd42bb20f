#pragma once
// Chapter 12, the car: back home the player runs up to his old junk car, and one tap on it spins the magic that
// turns it into a gleaming sports car. He walks over, gets in, the engine roars and he drives off to the left
// into chapter 13, with the full-screen ad shown just before the fade. Nothing here can be failed.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
} // namespace engine

/// The twelfth chapter (tag 12, screen code 12).
class GameScene12 : public TQGameLayer {
public:
    /// A scene holding a new chapter 12 layer tagged 12.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene12* create();

    /// Reports the chapter, fills its lines and has the host preload the full-screen ad.
    GameScene12();
    ~GameScene12() override;
    /// The street with the old car (off until the game), the new car unseen behind it, the player just off the
    /// right edge with his eye, and the hidden spin of the magic.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the run in, then the chapter's music, looping.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving; the music plays on into chapter 13.
    void onExit() override;
    /// The base's, then the old car's menu on.
    void buttonEnable() override;
    /// The base's, then the old car's menu off.
    void buttonDisable() override;
    /// Reads the next line or starts the next moment of the chapter; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The old car is tapped: the magic spins and the sports car takes its place.
    virtual void car1BtnCallBack(engine::Ref* sender);

    /// The player runs in from the right edge and, once he stands, speaks line 0.
    void gameStart();

private:
    void playerSays();
    void transformationDone();
    void boardCar();
    void carInhabited();
    void driveOff();

    engine::Menu* carMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::MenuItemImage* car1;
    engine::Sprite* car2;
    engine::Sprite* effect;
};
