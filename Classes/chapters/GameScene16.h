#pragma once
// Chapter 16, the new god: the player keeps hearing voices and shouts for the grandpa by tapping his own mouth
// until the shout gauge is full. The old god comes down and tells him that the voices are prayers and answering
// them is his job now. Post-its bury him and books crush him, each time the screen goes black and the choice
// comes back; the smartphone shows the prayers as a list, and of the three wishes he grants, the last one
// (half of the world gone, or not) is kept for chapter 17. Then a few days pass and chapter 17 begins.

#include <string>

#include "engine/Scene.h"
#include "engine/ui/TouchEventType.h"
#include "toolkit/TQGameLayer.h"

class TQMenuItemLabel;

namespace engine {
class LayerColor;
class Menu;
class MenuItemImage;
class Sprite;
namespace ui {
class ScrollView;
} // namespace ui
} // namespace engine

/// The sixteenth chapter (tag 16, screen code 16).
class GameScene16 : public TQGameLayer {
public:
    /// A scene holding a new chapter 16 layer tagged 16.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene16* create();

    /// Reports the chapter, fills its lines and asks the host to get a full-screen ad ready.
    GameScene16();
    ~GameScene16() override;
    /// The room with the player, the shout caption and gauge, the god and his glow, the hidden choice, the
    /// post-its and books, the black layer and the hidden phone with its prayer list.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then line 0 half a second later and the chapter's music, whatever was playing.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the player's menu and the choice menu on.
    void buttonEnable() override;
    /// The base's, then the player's menu and the choice menu off.
    void buttonDisable() override;
    /// Reads the next line or starts the next moment of the chapter; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// Line 0, half a second after the entrance.
    void gameStart();
    /// A tap on the player's mouth while he shouts: the gauge rises and the caption grows and shakes.
    void mouthBtnCallBack(engine::Ref* sender);
    /// The shout fades on its own, every 0.1 s while he shouts.
    void tick(float dt);

    /// The first way to organise the prayers: post-its.
    void exampleCallBack0(engine::Ref* sender);
    /// The second way: books.
    void exampleCallBack1(engine::Ref* sender);
    /// The third way: the smartphone.
    void exampleCallBack2(engine::Ref* sender);
    /// Makes a transparent sprite of path with its corner at (x, y) over the room and appends it to list.
    void spriteAdd(std::string path, float x, float y, engine::Vector<engine::Sprite*>& list);

    /// A touch on a row of the prayer list; only a lift on prayer number 1 opens its wish.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    /// The prayer list and its rows take touches.
    void scrollEnable();
    /// The prayer list and its rows take no touches.
    void scrollDisable();
    /// Opens the dimmed wish popup with text, replacing one that is open.
    void showGooglePopup(std::string text);
    /// No to the open wish.
    void googleNoCallBack(engine::Ref* sender);
    /// Yes to the open wish.
    void googleYesCallBack(engine::Ref* sender);

    /// The next line to show (tests read it).
    int getTextIndex() const { return textIndex; }
    /// The shout gauge (tests read it).
    float getGaugeValue() const { return gaugeValue; }
    /// The open wish popup, or null (tests read it).
    engine::LayerColor* getWishPopup() const { return wishPopup; }

private:
    void playerSays();
    void godSays();
    void startShout();
    void shoutIsFull();
    void drawGauge();
    void updateShoutScale();
    void shakeShoutText();
    void godArrives();
    void godAppears();
    void godJumpsAndSpeaks();
    void showChoice();
    void answerChosen(int skip);
    void cascade(engine::Vector<engine::Sprite*>& list, float decrement, const std::string& sound);
    void backToChoice(engine::Vector<engine::Sprite*>& list);
    void showPhone();
    void buildPhone();
    void openWish(int wish);
    void closeWishPopup();
    void daysLater();

    engine::Menu* itemMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::MenuItemImage* player;
    engine::Sprite* eye;
    engine::Sprite* shoutText;
    engine::Sprite* gaugeFrame;
    engine::Sprite* gaugeFill;
    engine::Sprite* god;
    engine::Sprite* godEffect;
    float gaugeValue;
    TQMenuItemLabel* example0;
    TQMenuItemLabel* example1;
    TQMenuItemLabel* example2;
    engine::Menu* exampleMenu;
    engine::Vector<engine::Sprite*> postIts;
    engine::Vector<engine::Sprite*> books;
    engine::LayerColor* blackLayer;
    engine::Sprite* phone;
    engine::ui::ScrollView* prayerList;
    engine::LayerColor* wishPopup;
    int wishIndex;
};
