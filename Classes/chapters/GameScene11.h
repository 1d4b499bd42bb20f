#pragma once
// Chapter 11, the frozen room and the money rain: home again, the player finds his room frozen by the air
// conditioner he left running, walks to the remote and switches it off with a tap. Then, being a god, he wishes
// for one billion won: banknotes rain without end while ten money pockets fall one after another, and he must
// catch all ten by tapping them. Ten of ten goes on to chapter 12; fewer plays this chapter again.

#include "TQGameLayer.h"
#include "engine/Scene.h"
#include "engine/Vector.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemImage;
class Sprite;
} // namespace engine

/// The eleventh chapter (tag 11, screen code 11).
class GameScene11 : public TQGameLayer {
public:
    /// A scene holding a new chapter 11 layer tagged 11.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene11* create();

    /// Reports the chapter and fills its nine lines.
    GameScene11();
    ~GameScene11() override;
    /// The frozen room with the player off the left edge, the cold puffs, the remote, the hidden bills and
    /// pockets, and the hidden money bar at the top.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the walk in.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving, then the music stopped.
    void onExit() override;
    /// The base's, then the remote's menu and the pocket menu on.
    void buttonEnable() override;
    /// The base's, then the remote's menu and the pocket menu off.
    void buttonDisable() override;
    /// Reads the next line or starts the next moment of the chapter; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The air conditioner's hum, and the player walks in and speaks line 0.
    void gameStart();
    /// The remote is tapped: the air conditioner goes off and the remote is tossed onto the floor.
    void rcBtnCallBack(engine::Ref* sender);
    /// Drops the next banknote and comes back for another, until the verdict stops it.
    void showMoney();
    /// Drops the next of the ten pockets and comes back for another while any is left.
    void showMoneyPocket();
    /// A falling pocket is tapped: it joins the heap and the bar grows.
    void showMoneyPocketBtnCallBack(engine::Ref* sender);
    /// The verdict: ten of ten is the winning line, anything less the failing one.
    void gameSuccess();

private:
    void playerSays();
    void startMoneyRain();
    void moneyPocketLanded(engine::MenuItem* pocket);
    void armVerdict();
    bool isAnyPocketFalling() const;

    engine::Menu* menu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Sprite* wind1;
    engine::Sprite* wind2;
    engine::MenuItemImage* rcBtn;
    engine::LayerColor* barBg;
    engine::LayerColor* barFill;
    engine::Label* leftLabel;
    engine::Label* rightLabel;
    engine::Label* progressLabel;
    engine::Vector<engine::Sprite*> moneyList;
    engine::Vector<engine::MenuItem*> moneyPocketList;
    engine::Menu* moneyPocketMenu;
    int moneyIdx;
    int moneyPocketIdx;
    int moneyPocketGetCnt;
    bool isVerdictTaken;
};
