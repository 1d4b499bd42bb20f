#pragma once
// Chapter 5, Paris: a friendly foreigner greets the player and lifts his wallet on the way past, then the grandpa
// from the plane comes begging, and the player must choose what to give him out of the 50,000 won he has left.
// The stingy answer is scolded and the question is put again; the generous one earns a dinner and chapter 6.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

class TQMenuItemLabel;

namespace engine {
class LayerColor;
class Label;
class Menu;
class Sprite;
} // namespace engine

/// The fifth chapter (tag 5, screen code 5).
class GameScene5 : public TQGameLayer {
public:
    /// A scene holding a new chapter 5 layer tagged 5.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene5* create();

    /// Reports the chapter and fills its lines with the nickname as it is now.
    GameScene5();
    ~GameScene5() override;
    /// The street in Paris, its people and props off stage, the hidden choice panel and the black veil over it.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the walk in and the Paris music, looping.
    void onEnterTransitionDidFinish() override;

    /// The player walks in from the right and, once he stands, speaks line 0.
    void gameStart();
    /// The 10,000 won answer: the hand-over, a sour face and the scolding.
    void exampleCallBack1(engine::Ref* sender);
    /// The 50,000 won answer: the hand-over, a happy face and the praise.
    void exampleCallBack2(engine::Ref* sender);
    /// The base's, then the choice menu on.
    void buttonEnable() override;
    /// The base's, then the choice menu off.
    void buttonDisable() override;
    /// Reads the next line or starts the next scripted moment; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

private:
    void foreignerWalksIn();
    void theft();
    void grandpaWalksIn();
    void showChoice();
    void hideChoice();
    void answer(bool generous);
    void repeatFade();
    void resetForQuestion();
    void eyeGlanceLeft();
    void playerSays();
    void grandpaSays();

    engine::Menu* exampleMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Sprite* wallet;
    engine::Sprite* money;
    engine::Sprite* foreigner;
    engine::Sprite* stolenWallet;
    engine::Sprite* grandpa;
    engine::Sprite* grandpaProp;
    engine::Sprite* grandpaPropStingy;
    engine::Sprite* grandpaPropGenerous;
    engine::LayerColor* blackLayer;
    engine::Label* exampleTitle;
    TQMenuItemLabel* example1;
    TQMenuItemLabel* example2;
};
