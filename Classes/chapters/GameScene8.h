#pragma once
// Chapter 8, erasing by magic: down a Paris street the player walks into a tree and spins it out of the world.
// Further on a wastebasket knocks into him, and whichever of it or the man by the bench the player taps, it is
// the man who vanishes, spilling his coffee. Running away only brings his conscience back to the same choice;
// thinking of a way brings the man back with the same spin. Then the player heads home and the chapter fades
// into chapter 9 with the music stopped. Nothing here can be failed.

#include <functional>

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

class TQMenuItemLabel;

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

/// The eighth chapter (tag 8, screen code 8).
class GameScene8 : public TQGameLayer {
public:
    /// A scene holding a new chapter 8 layer tagged 8.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene8* create();

    /// Reports the chapter and fills its lines with the nickname as it is now.
    GameScene8();
    ~GameScene8() override;
    /// The wide street with its tree, wastebasket, man and coffee, the player off the left edge, the hidden strike
    /// flash and spin, and the hidden choice panel.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the walk in, then chapter 7's street music only if nothing is playing any more.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the street items and the choice menu on.
    void buttonEnable() override;
    /// The base's, then the street items and the choice menu off.
    void buttonDisable() override;
    /// Reads the next line or starts the next moment of the walk; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The tree is tapped: it spins out of the world.
    virtual void treeBtnCallBack(engine::Ref* sender);
    /// The wastebasket is tapped: the spin misses it and takes the man instead.
    virtual void wasteBasketBtnCallBack(engine::Ref* sender);
    /// The man is tapped: he vanishes.
    virtual void manBtnCallBack(engine::Ref* sender);

    /// The player walks in from the left edge and, once he stands, speaks line 0.
    void gameStart();
    /// The first answer, to run away: his conscience speaks and the choice comes back.
    void exampleCallBack1(engine::Ref* sender);
    /// The second answer, to find a way to bring the man back.
    void exampleCallBack2(engine::Ref* sender);

private:
    void playerSays();
    void returningManSays();
    void bumpReaction(engine::Node* struck, bool flashAtWastebasket);
    void moveSpinToStreet();
    void spin(const std::function<void()>& payload);
    void treeVanishes();
    void manVanishes(bool manRoute);
    void coffeeTipsOver();
    void manComesBack();
    void showChoice();
    void hideChoice();

    engine::Menu* itemMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::MenuItemSprite* treeItem;
    engine::Sprite* background;
    engine::Sprite* effect;
    engine::Sprite* effect2;
    engine::MenuItemSprite* wasteBasketItem;
    engine::MenuItemSprite* manItem;
    engine::Sprite* returnMan;
    engine::Sprite* coffee;
    engine::Label* exampleTitle;
    TQMenuItemLabel* example1;
    TQMenuItemLabel* example2;
    engine::Menu* exampleMenu;
};
