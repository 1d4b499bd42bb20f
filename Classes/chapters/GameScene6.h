#pragma once
// Chapter 6, the dinner: the player and the grandpa eat together, and the grandpa puts two questions to him.
// The selfish answer to the first earns a scolding and the question again; the rude answer to the second earns a
// shout, a lightning strike that rattles the table, and the question again. The good answers lead on, and the
// grandpa's last line names the player before the chapter fades into chapter 7.

#include <string>

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Sprite;
} // namespace engine

class TQMenuItemLabel;

/// The sixth chapter (tag 6, screen code 6).
class GameScene6 : public TQGameLayer {
public:
    /// A scene holding a new chapter 6 layer tagged 6.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene6* create();

    /// Reports the chapter, fills its lines with the nickname as it is now and has the host load an advert.
    GameScene6();
    ~GameScene6() override;
    /// The dining room, the two at the table, the question panel, the black veil and the hidden bolts.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the grandpa's first bite and the dinner music, looping.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;

    /// The grandpa takes a sip from his cup and, once it is back, speaks line 0.
    void gameStart();
    /// The good answer to the question that is up.
    void exampleCallBack1(engine::Ref* sender);
    /// The bad answer to the question that is up.
    void exampleCallBack2(engine::Ref* sender);
    /// The base's, then the question panel's menu on.
    void buttonEnable() override;
    /// The base's, then the question panel's menu off.
    void buttonDisable() override;
    /// Reads the next line, puts a question again after a bad answer, or after line 8 fades into chapter 7.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

private:
    void typeGrandpaLine();
    void typePlayerLine();
    void typeGrandpaText(const std::string& text);
    void typePlayerText(const std::string& text);
    void grandpaBite();
    void playerBite();
    void showChoice();
    void askSecondQuestion();
    void repeatQuestion(bool restartMusic);
    void lightningStrike();
    void rattleCups();
    void startle();

    engine::Menu* choiceMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Sprite* grandpa;
    engine::Sprite* table;
    engine::Sprite* cup1;
    engine::Sprite* cup2;
    engine::Sprite* bowl;
    engine::Label* choiceTitle;
    TQMenuItemLabel* answer1;
    TQMenuItemLabel* answer2;
    bool isScolded;
    bool isLightning;
    bool isAfterLightning;
    engine::LayerColor* blackLayer;
    engine::Sprite* lightning1;
    engine::Sprite* lightning2;
    engine::Sprite* lightning3;
};
