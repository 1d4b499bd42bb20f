#pragma once
// Chapter 4, asleep on the shoulder: on the plane the grandpa beside the player nods off an hour after take-off
// and leans on him, and the player pushes him awake with ten nudges before they sight the Eiffel Tower.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class LayerColor;
class MenuItemSprite;
} // namespace engine

/// The fourth chapter (tag 4, screen code 4).
class GameScene4 : public TQGameLayer {
public:
    /// A scene holding a new chapter 4 layer tagged 4.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene4* create();

    /// Reports the chapter and fills its eight lines.
    GameScene4();
    ~GameScene4() override;
    /// The cabin, the player and his eyes, both grandpas, the bubble, the push button and the black curtain.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the chapter starts; chapter 3's music plays on, or the chapter starts it itself.
    void onEnterTransitionDidFinish() override;

    /// Line 0 after 0.6 s, with the grandpa's curious look going on beside.
    void gameStart();
    /// A tap on the dozing grandpa: a nudge, counted unless the last one is still running.
    void godBtnCallBack(engine::Ref* sender);
    /// The base's, then the push button's menu on.
    void buttonEnable() override;
    /// The base's, then the push button's menu off.
    void buttonDisable() override;
    /// Reads the next line or runs what comes after it; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

private:
    void speak();
    void hourLater();
    void fallAsleep();
    void pushEnd();
    void wakeUp();
    void showSleeping(bool sleeping);

    engine::Menu* gameMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Sprite* god;
    engine::Sprite* godSleep;
    engine::Sprite* sleepBubble;
    engine::MenuItemSprite* godBtn;
    engine::LayerColor* blackLayer;
    int pushCount;
};
