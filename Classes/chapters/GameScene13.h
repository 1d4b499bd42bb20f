#pragma once
// Chapter 13, parting the traffic: the player's car rolls up behind a jam of two lanes of four cars each. He drags
// the left lane to the left and the right lane to the right until each locks open, then drives his own car up
// through the gap to the goal at the top. Touching any car is a crash and the chapter starts over with a new jam;
// reaching the top takes him on to chapter 14.

#include "engine/FloatObject.h"
#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Event;
class LayerColor;
class Menu;
class Sprite;
class Touch;
} // namespace engine

/// The thirteenth chapter (tag 13, screen code 13).
class GameScene13 : public TQGameLayer {
public:
    /// A scene holding a new chapter 13 layer tagged 13.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene13* create();

    /// Reports the chapter and fills its four lines.
    GameScene13();
    ~GameScene13() override;
    /// The road, the blinking goal, the two lanes of shuffled cars and the player's car below them.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's, then the drag listener, the roll-in, and the engine's roar in place of the last music.
    void onEnterTransitionDidFinish() override;
    /// The base's leaving, then the music off.
    void onExit() override;
    /// The base's.
    void buttonEnable() override;
    /// The base's.
    void buttonDisable() override;
    /// Reads the next line, starts the drag game, restarts after a crash or leaves after the goal; always true.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// The player's car rolls up to the start line and the player speaks line 0.
    void gameStart();
    /// The per-frame test for a crash, then for the goal.
    void tick(float dt);
    /// Grabs the first free object under the finger; claims every touch while the game runs.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Moves the held object the finger is still on, within its limits.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Lets go of whatever is held.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Never made: the chapter has no menu of its own.
    engine::Menu* itemMenu;
    /// The next line to show, and the chapter's story state.
    int textIndex;
    /// The four lines.
    engine::Vector<engine::StringObject*> texts;
    /// The player's car, dragged up through the gap.
    engine::Sprite* playerCar;
    /// The blinking goal line at the top of the road.
    engine::Sprite* goalSprite;
    /// The invisible strip carrying the left lane's cars; its tag is its drag state.
    engine::LayerColor* leftLane;
    /// The invisible strip carrying the right lane's cars; its tag is its drag state.
    engine::LayerColor* rightLane;
    /// The left lane's cars, in their shuffled order; each one's tag is its lean divisor.
    engine::Vector<engine::Sprite*> leftCars;
    /// The sideways shake of each slot of the left lane.
    engine::Vector<engine::FloatObject*> leftXJitters;
    /// The up-and-down shake of each slot of the left lane.
    engine::Vector<engine::FloatObject*> leftYJitters;
    /// The right lane's cars, in their shuffled order.
    engine::Vector<engine::Sprite*> rightCars;
    /// The sideways shake of each slot of the right lane.
    engine::Vector<engine::FloatObject*> rightXJitters;
    /// The up-and-down shake of each slot of the right lane.
    engine::Vector<engine::FloatObject*> rightYJitters;
    /// The drag game is on.
    bool running;
    /// The left lane's x less the finger's, taken when it was grabbed.
    float leftGrabOffset;
    /// The right lane's x less the finger's, taken when it was grabbed.
    float rightGrabOffset;
    /// The car's x less the finger's, taken when it was grabbed.
    float playerGrabOffsetX;
    /// The car's y less the finger's, taken when it was grabbed.
    float playerGrabOffsetY;

private:
    void fillLane(engine::LayerColor* lane, engine::Vector<engine::Sprite*>& cars,
                  engine::Vector<engine::FloatObject*>& xJitters, engine::Vector<engine::FloatObject*>& yJitters,
                  const engine::Vec2 (&slots)[4]);
    void say();
    void moveLeftLane(float touchX);
    void moveRightLane(float touchX);
    void movePlayerCar(const engine::Vec2& p);
    void endGame();
    void crash();
    void goal();
};
