#pragma once
// Chapter 17, the news: a few days after the three wishes the player switches the TV on. The first report is the
// pedestrian run over while he waited for his parcel, the second the rising star on a rooftop; both are the wishes
// he granted. Then the third wish decides: if half of the world was to go, the news shows people vanishing, the
// anchor and the player vanish too and a foreign friend finds an empty room, and the chapter plays the long
// ending itself; otherwise the player only regrets his choices and chapter 18 follows.

#include <functional>

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class FiniteTimeAction;
class Label;
class LayerColor;
class Menu;
class MenuItemImage;
class Sprite;
} // namespace engine

/// The seventeenth chapter (tag 17, screen code 17).
class GameScene17 : public TQGameLayer {
public:
    /// Who speaks a line: the plate, its side and whose picture pulses follow from it.
    enum class Speaker { Player, Anchor, Foreigner };

    /// A scene holding a new chapter 17 layer tagged 17.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene17* create();

    /// Fills the 21 lines (the foreigner's greeting with the nickname as it is now) and reports the chapter.
    GameScene17();
    ~GameScene17() override;
    /// The room with the player off the left edge, the hidden TV with its studio and captions, the invisible TV
    /// button, the hidden news screen with its three footages, the black ending layer and the foreigner.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the walk in; no music yet.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the TV button's menu on.
    void buttonEnable() override;
    /// The base's, then the TV button's menu off.
    void buttonDisable() override;
    /// Reads the next line or starts the next moment of the news; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The player walks in from the left edge and, once he stands, speaks line 0.
    void gameStart();
    /// The TV is switched on: its start screen, the news music and, 8.5 s later, the anchor's greeting.
    void tvBtnCallBack(engine::Ref* sender);
    /// The ending's main button: the saved chapter back to 1 and the main menu.
    void mainGoBtnCallBack(engine::Ref* sender);

    /// The next line to show (tests read it).
    int getTextIndex() const { return textIndex; }
    /// The TV button (tests find its hit area).
    engine::MenuItemImage* getTvButton() const { return tvBtn; }
    /// The ending's main button (tests read its state).
    engine::MenuItemImage* getMainButton() const { return mainBtn; }
    /// The black ending layer with its message (tag 0) and countdown (tag 1) (tests read it).
    engine::LayerColor* getEndingLayer() const { return endingLayer; }

private:
    void playerSays();
    void anchorSays();
    void foreignerSays();
    void says(Speaker speaker);
    void showFootage(engine::Sprite* report);
    void hideFootage();
    void slideCaptionIn(engine::Sprite* caption);
    void eyeJitterThenPlayerSays();
    void playNews1();
    void playNews2();
    void fork();
    void playNews3();
    void news3PassersBy();
    void news3Vanishing();
    void news3GirlLast();
    void anchorVanishes();
    void playerVanishes();
    void foreignerWalksIn();
    void bubble(engine::Sprite* talk, float hold, float after, const std::function<void()>& then);
    engine::FiniteTimeAction* flicker();
    engine::FiniteTimeAction* vanishing(float fadeSeconds);
    void startEnding();
    void endingDarkens();
    void endingMessages();
    void endingOffer();
    void endingOfferEnds();
    void endingHiddenScene();
    engine::Label* endingMessage() const;
    void leaveForChapter18();

    engine::Menu* itemMenu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* playerEye;
    engine::Sprite* tvBg;
    engine::Sprite* tvStartBg;
    engine::Sprite* news1Title;
    engine::Sprite* newsGirl;
    engine::LayerColor* newsLayer;
    engine::Sprite* news1Bg;
    engine::Sprite* newsFrame;
    engine::Sprite* news1Man;
    engine::Sprite* news1Truck;
    engine::Sprite* news1Car;
    engine::Sprite* news1Effect;
    engine::Sprite* news1Talk;
    engine::Sprite* news2Title;
    engine::Sprite* news2Bg;
    engine::Sprite* news2Star;
    engine::Sprite* news2StarTalk;
    engine::Sprite* news2CrowdTalk;
    engine::Sprite* news3Title;
    engine::Sprite* news3Bg;
    engine::Sprite* news3Anchor;
    engine::Sprite* news3AnchorTalk;
    engine::Sprite* news3Girl;
    engine::Sprite* news3GirlTalk1;
    engine::Sprite* news3GirlTalk2;
    engine::Sprite* news3Man1;
    engine::Sprite* news3Man2;
    engine::Sprite* news3Mic;
    engine::MenuItemImage* tvBtn;
    engine::LayerColor* endingLayer;
    engine::Menu* endingMenu;
    engine::MenuItemImage* mainBtn;
    engine::Sprite* foreigner;
};
