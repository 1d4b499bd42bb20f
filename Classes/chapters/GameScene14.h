#pragma once
// Chapter 14, the café: an old friend admires the player's new car. The player tries to tell him he has become a
// god, but the word will not come out: it turns into symbols, then into harmless words that only start like it.
// Both drink from their cups; then the prayers of people pop up around the player as sixteen speech bubbles,
// faster and faster. Dizzy, he takes his leave, his eyes jitter, and chapter 15 follows with this chapter's music
// still playing. Nothing here can be failed.

#include <functional>

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Menu;
class Sprite;
} // namespace engine

/// The fourteenth chapter (tag 14, screen code 14).
class GameScene14 : public TQGameLayer {
public:
    /// A scene holding a new chapter 14 layer tagged 14.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene14* create();

    /// Reports the chapter and fills its lines.
    GameScene14();
    ~GameScene14() override;
    /// The café with the player and his eye, the friend, the two cups and the sixteen bubbles, shrunk to nothing.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the friend's first line half a second later, then the café's music, looping.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving.
    void onExit() override;

    /// The friend waits half a second, then speaks line 0.
    void gameStart();
    /// The base's; this chapter has no menus of its own.
    void buttonEnable() override;
    /// The base's; this chapter has no menus of its own.
    void buttonDisable() override;
    /// Reads the next line, or runs a drink, a run of bubbles or the dizzy leave; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

private:
    void playerSays();
    void friendSays();
    void addBubble(int image, bool growsFromRight, float x, float y);
    void drink(engine::Sprite* cup, const engine::Vec2& sipCorner, float tilt, const std::function<void()>& then);
    void popBubbles(int first, int last);
    void popBubble(int bubble);
    void glance(const engine::Vec2& by);
    void dizzyLeave();

    /// Never made: the chapter has no menu of its own.
    [[maybe_unused]] engine::Menu* menu;
    int textIndex;
    engine::Vector<engine::StringObject*> texts;
    engine::Sprite* player;
    engine::Sprite* eye;
    engine::Sprite* cup1;
    engine::Sprite* cup2;
    engine::Sprite* friendSprite;
    engine::Vector<engine::Sprite*> bubbles;
};
