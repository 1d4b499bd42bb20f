#pragma once
// Chapter 18, waking on the plane: the player wakes up sobbing in his seat and finds it was all a dream, with the
// grandpa asleep on his shoulder again. Ten nudges wake the old man, who asks whether the player would like to
// become a god; the next tap plays the short ending, and its button starts a new game from the main menu.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItemImage;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The eighteenth and last chapter of the refusing path (tag 18, screen code 18).
class GameScene18 : public TQGameLayer {
public:
    /// A scene holding a new chapter 18 layer tagged 18.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene18* create();

    /// Fills the seven lines with the nickname as it is now and reports the chapter.
    GameScene18();
    ~GameScene18() override;
    /// The cabin, the sleeping player and his eye, both grandpas, the pulsing bubble, the invisible nudge button
    /// and the black ending layer with its message and main button.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the chapter starts and the ending music loops.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the nudge button's menu on.
    void buttonEnable() override;
    /// The base's, then the nudge button's menu off.
    void buttonDisable() override;
    /// Reads the next line or runs what comes after it; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The player sobs, 1.0 s later.
    void gameStart();
    /// A tap on the sleeping grandpa: a nudge, counted unless the last one is still running.
    void godBtnCallBack(engine::Ref* sender);
    /// The ending's main button: the saved chapter back to 1 and the main menu.
    void mainGoBtnCallBack(engine::Ref* sender);

    /// The next line to show (tests read it).
    int getTextIndex() const { return textIndex; }
    /// The counted nudges (tests read it).
    int getNudgeCount() const { return nudgeCount; }
    /// The invisible nudge button over the grandpa (tests find its hit area).
    engine::MenuItemSprite* getGodButton() const { return godBtn; }
    /// The sleeping grandpa (tests read its lean and busy flag).
    engine::Sprite* getSleepingGod() const { return godSleep; }
    /// The awake grandpa (tests read his lean).
    engine::Sprite* getAwakeGod() const { return god; }
    /// The player (tests read his open or closed eyes).
    engine::Sprite* getPlayer() const { return player; }
    /// The ending's main button (tests read its state).
    engine::MenuItemImage* getMainButton() const { return mainBtn; }
    /// The black ending layer with its message (tag 0) (tests read it).
    engine::LayerColor* getEndingLayer() const { return endingLayer; }

private:
    void playerSays();
    void godSays();
    void setEyesOpen(bool open);
    void blink();
    void eyeGlance();
    void startNudgeGame();
    void nudgeEnd();
    void wakeUp();
    void startEnding();
    void endingMessage();
    void endingButton();

    engine::Menu* itemMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* playerEye;
    engine::Sprite* god;
    engine::Sprite* godSleep;
    engine::Sprite* sleepBubble;
    engine::MenuItemSprite* godBtn;
    engine::LayerColor* endingLayer;
    int nudgeCount;
    engine::Menu* endingMenu;
    engine::MenuItemImage* mainBtn;
};
