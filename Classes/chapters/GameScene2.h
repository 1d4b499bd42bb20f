#pragma once
// Chapter 2, the race to the gate: the board warns that the gate closes in 20 seconds, and each tap on the
// player waddles him one stretch further through the airport. Six stretches in time and he makes his plane;
// otherwise he misses it and the race starts over. The girl on the left only chats.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The second chapter (tag 2, screen code 2).
class GameScene2 : public TQGameLayer {
public:
    /// A scene holding a new chapter 2 layer tagged 2.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene2* create();

    /// Reports the chapter; the race starts with no steps taken and no seconds gone.
    GameScene2();
    ~GameScene2() override;
    /// The airport, the two line pictures, the player and the girl, the bubble and the scrolling board.
    bool init() override;
    /// The base's entering, then the clock, then the crowd's murmur unless a track already plays.
    void onEnter() override;
    /// The base's leaving.
    void onExit() override;

    /// One second of the race gone; the twentieth loses it.
    void clockTick(float dt);
    /// A tap on the player: the next stretch of the walk.
    void playerBtnCallBack(engine::Ref* sender);
    /// A tap on the girl: her bubble and a little bounce.
    void girlBtnCallBack(engine::Ref* sender);
    /// The base's, then the chapter's own menu on.
    void buttonEnable() override;
    /// The base's, then the chapter's own menu off.
    void buttonDisable() override;
    /// After the result line: on to chapter 3 after a win, the race again after a loss.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// Holds the player item and then the girl item.
    engine::Menu* menu;
    /// The player, tapped to walk.
    engine::MenuItemSprite* playerBtn;
    /// The girl, tapped to chat.
    engine::MenuItemSprite* girlBtn;
    /// The girl's speech bubble, at scale 0 until she is tapped.
    engine::Sprite* girlTalk;
    /// The first floor line, shown from the start.
    engine::Sprite* line1;
    /// The second floor line, faded in after the fifth stretch.
    engine::Sprite* line2;
    /// Accepted taps on the player, 0 to 6.
    int stepCount;
    /// Clock ticks so far, 0 to 20.
    int seconds;
    /// Set when the sixth stretch arrives.
    bool won;

private:
    void scrollBoardText(engine::Label* text, float boardWidth, float boardHeight);
    void walkTo(float x, float y, int step);
    void afterWalk(int step);
    void arrive();
    void loseRace();
    engine::Sprite* standInForPlayer();
    void sayResult(engine::Sprite* speaker, const char* line);
};
