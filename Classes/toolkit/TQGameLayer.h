#pragma once
// The base of every chapter: the dialogue box at the bottom of the screen that types a line character by
// character with a pulsing speaker and a name plate, the "게임 모드" label of the mini-games, the strip kept
// for the banner ad, the back key and the saving of the highest chapter reached.

#include <string>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/StringObject.h"
#include "engine/Vector.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The chapter base layer; chapters read and write its dialogue-box members directly.
class TQGameLayer : public engine::Layer {
public:
    TQGameLayer();
    ~TQGameLayer() override;

    /// Builds the ad strip, the dialogue box with its arrow, text and game-mode label, and the name plate.
    bool init() override;
    /// Listens for the back key and raises the saved chapter to this one.
    void onEnter() override;
    /// The entrance has finished.
    void onEnterTransitionDidFinish() override;
    /// Leaves the stage.
    void onExit() override;
    /// The back key, on its release, goes to the environment.
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;

    /// Turns the chapter's own menus on; the dialogue menu stays on.
    virtual void buttonEnable();
    /// Turns the chapter's own menus off; the dialogue menu stays on.
    virtual void buttonDisable();
    /// A tap on the dialogue box: true when it only completed a line that was still typing.
    virtual bool textBgBtnCallBackIsTextShowing(engine::Ref* sender);

    /// Types line textIndex of texts (then advances textIndex) with a pulsing sprite speaker.
    void startText(engine::Vector<engine::StringObject*>& texts, int& textIndex, engine::Sprite* speaker,
                   std::string name, bool isLeft, float scale);
    /// Types line textIndex of texts (then advances textIndex) with a pulsing node speaker.
    void startText(engine::Vector<engine::StringObject*>& texts, int& textIndex, std::string name, bool isLeft,
                   engine::Node* speaker);
    /// Types one text with a pulsing sprite speaker, leaving every index alone.
    void startText(std::string text, engine::Sprite* speaker, std::string name, bool isLeft, float scale);
    /// Ends the typing and shows the whole line; the box takes taps again 0.3 s later.
    void stopTextShowing();
    /// One typing step: the next whole character, or the end of the line.
    void textTick(float dt);

    /// The window size.
    engine::Size winSize;
    /// The menu holding the dialogue box.
    engine::Menu* textMenu;
    /// The blinking next-line arrow.
    engine::Sprite* textNext;
    /// The dialogue text.
    engine::Label* textLabel;
    /// The dialogue box itself.
    engine::MenuItemSprite* textBgBtn;
    /// Byte position of the typing within curText.
    int textPos;
    /// The line being shown.
    std::string curText;
    /// A line is being typed.
    bool isTextShowing;
    /// The pulsing sprite speaker.
    engine::Sprite* speakerSprite;
    /// The pulsing node speaker.
    engine::Node* speakerNode;
    /// The name plate; its child tagged 0 is the name.
    engine::Sprite* textNameBg;
    /// The "게임 모드" label.
    engine::Label* gameModeLabel;
    /// The speaker's rest scale.
    float speakerScale;
    /// The typing sound.
    unsigned int textSoundId;

private:
    void beginLine(const std::string& line, float restScale, const std::string& name, bool isLeft);
    void pulse(engine::Node* speaker, float upScale, float downScale);
    void showNamePlate(const std::string& name, bool isLeft);
};
