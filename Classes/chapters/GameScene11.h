#pragma once
// Chapter 11, the frozen room and the money rain: home again, the player finds his room frozen by the air
// conditioner he left running, walks to the remote and switches it off with a tap. Then, being a god, he wishes
// for one billion won: banknotes rain without end while ten money pockets fall one after another, and he must
// catch all ten by tapping them. Ten of ten goes on to chapter 12; fewer plays this chapter again.

#include "engine/Scene.h"
#include "engine/Vector.h"
#include "toolkit/TQGameLayer.h"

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

    /// The menu holding only the remote.
    engine::Menu* menu;
    /// The next line to show; also where the chapter stands.
    int textIndex;
    /// The nine lines, all the player's.
    engine::Vector<engine::StringObject*> texts;
    /// The player.
    engine::Sprite* player;
    /// The player's eye, his child tagged 0.
    engine::Sprite* eye;
    /// The first puff of cold air from the air conditioner.
    engine::Sprite* wind1;
    /// The second puff, a second behind the first.
    engine::Sprite* wind2;
    /// The remote control, off until the player stands by it.
    engine::MenuItemImage* rcBtn;
    /// The grey track of the money bar at the top.
    engine::LayerColor* barBg;
    /// The gold fill of the money bar, 72 wide for each pocket caught.
    engine::LayerColor* barFill;
    /// "0원" at the bar's left end.
    engine::Label* leftLabel;
    /// "10억" at the bar's right end.
    engine::Label* rightLabel;
    /// The sum caught so far, in the bar's middle.
    engine::Label* progressLabel;
    /// The 27 banknotes of the rain, used in turn.
    engine::Vector<engine::Sprite*> moneyList;
    /// The ten pockets to catch, each tagged with its place in the list.
    engine::Vector<engine::MenuItem*> moneyPocketList;
    /// The menu built from the pockets.
    engine::Menu* moneyPocketMenu;
    /// The next banknote to drop, 0 to 26.
    int moneyIdx;
    /// How many pockets have started falling, 0 to 10.
    int moneyPocketIdx;
    /// How many pockets were caught, 0 to 10.
    int moneyPocketGetCnt;
    /// Set once the verdict is on its way; it is given once a play.
    bool isVerdictTaken;

private:
    void playerSays();
    void startMoneyRain();
    void moneyPocketLanded(engine::MenuItem* pocket);
    void armVerdict();
    bool isAnyPocketFalling() const;
};
