#pragma once
// The nudge-to-wake game of the plane cabin, played in chapters 4 and 18: the grandpa asleep on the player's
// shoulder with his breathing bubble, an invisible button over him, and ten nudges to wake him. The chapters keep
// their own pieces and names; the moves are written once here.

#include <functional>
#include <initializer_list>

namespace engine {
class FiniteTimeAction;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace NudgeToWake {

/// Nudges that wake him.
constexpr int NUDGES_TO_WAKE = 10;
/// His lean onto the player's shoulder, in degrees.
constexpr float LEAN = -12.5f;

/// A grandpa picture at his seat by the window (bottom-centre anchor), added to layer at z 0 with tag.
engine::Sprite* addGrandpa(engine::Node* layer, const char* picture, int tag = -1);
/// The sleep bubble, hung from its top-right corner by his head and not yet swollen (scale 0), on layer at z 0.
engine::Sprite* addBubble(engine::Node* layer);
/// The bubble swells over 1.5 s, then breathes (0.5 and back over 0.75 s each) until it is stopped.
void breathe(engine::Sprite* bubble);
/// The invisible, still disabled nudge button over him.
engine::MenuItemSprite* createButton(std::function<void(engine::Ref*)> onTap);

/// A tap on him: the thud, and unless the last nudge still runs (asleep's tag is not 0), a tilt of 4 to 6 degrees
/// and back over 0.3 s that ends in nudgeEnd; the nudge is counted and the tenth switches the button off.
void nudge(engine::Sprite* asleep, engine::MenuItemSprite* button, int& count, std::function<void()> nudgeEnd);
/// The end of a nudge: the next may start; true when it was the tenth.
bool nudgeEnded(engine::Sprite* asleep, int count);

/// Shows him asleep or awake: the two pictures swap at the same spot.
void showSleeping(engine::Sprite* awake, engine::Sprite* asleep, bool sleeping);
/// He wakes: the bubble floats off, he blinks awake on the looking picture, sits up over 0.8 s and, 0.5 s later,
/// the chapter's own actions follow in the same sequence.
void wakeUp(engine::Sprite* awake, engine::Sprite* asleep, engine::Sprite* bubble, const char* lookingPicture,
            std::initializer_list<engine::FiniteTimeAction*> then);

} // namespace NudgeToWake
