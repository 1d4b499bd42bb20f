#pragma once
// Chapter 7, the floating phone: back in his room the player, broke, thinks aloud and answers one choice that
// changes how his next line opens. He wishes for his phone, which comes to him in a glow, and then floats it onto
// the shelf: the player tilts the device until the phone touches the turning target, or 20 seconds pass. Either
// way the last line follows and the chapter fades into chapter 8 with its music still playing.

#include <string>

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

class TQMenuItemLabel;

namespace engine {
struct Acceleration;
class Event;
class Label;
class Menu;
class Sprite;
} // namespace engine

/// The seventh chapter (tag 7, screen code 7).
class GameScene7 : public TQGameLayer {
public:
    /// A scene holding a new chapter 7 layer tagged 7.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene7* create();

    /// Reports the chapter and fills its lines with the nickname as it is now.
    GameScene7();
    ~GameScene7() override;
    /// The room, the player and his eye, the hidden choice panel, the turning target, the hidden phone and glow.
    bool init() override;
    /// The base's entering, then a tilt listener bound to this layer.
    void onEnter() override;
    /// The base's, then the entrance and the room's music, looping.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;
    /// A tilt sample: moves the phone while the tilt game is on, and lands it when it touches the target.
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event) override;

    /// After half a second the player speaks line 0.
    void gameStart();
    /// The first answer: he would rather sleep on it.
    void exampleCallBack1(engine::Ref* sender);
    /// The second answer: he thinks it over.
    void exampleCallBack2(engine::Ref* sender);
    /// The base's, then the choice menu on.
    void buttonEnable() override;
    /// The base's, then the choice menu off.
    void buttonDisable() override;
    /// Reads the next line, shows the choice, brings the phone, starts the tilt game, or fades into chapter 8.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

private:
    void answer(const std::string& opening);
    void speak();
    void showPhone();
    void startTiltGame();
    void phoneArrived();
    void tiltFallback();
    void finishTiltGame();

    engine::Menu* choiceMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    std::string openingText;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Label* choiceTitle;
    TQMenuItemLabel* answer1;
    TQMenuItemLabel* answer2;
    engine::Sprite* phone;
    engine::Sprite* phoneEffect;
    engine::Sprite* phoneTarget;
};
