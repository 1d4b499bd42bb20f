/*
 * Plays the waking game through actions on sprites the caller passes in, and stores nothing
 * between calls. The sleeping picture's tag is the busy flag: nudge sets it to 1 and nudgeEnded,
 * called from the nudgeEnd callback, sets it back to 0. The caller's counter carries the total,
 * and wakeUp is meant to follow once nudgeEnded returns true.
 */
#include "chapters/NudgeToWake.h"

#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "engine/actions/Actions.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace NudgeToWake {

namespace {

const char* const kButtonPicture = "images/game4/game4_god_btn.png";

} // namespace

Sprite* addGrandpa(Node* layer, const char* picture, int tag) {
    Sprite* grandpa = Sprite::create(picture);
    grandpa->setAnchorPoint(Vec2(0.5f, 0));
    // Half the width plus 455 keeps the left edge at x 455 for each picture: one 200 wide is
    // centred on 555.
    grandpa->setPosition(grandpa->getContentSize().width / 2 + 455, 352);
    layer->addChild(grandpa, 0, tag);
    return grandpa;
}

Sprite* addBubble(Node* layer) {
    // Hung from its top-right corner so that it swells out of the grandpa's head.
    Sprite* bubble = Sprite::create("images/game4/game4_god_sleep.png");
    bubble->setAnchorPoint(Vec2(1, 1));
    const Size size = bubble->getContentSize();
    // With this anchor, the full-size picture has its lower left corner at (406, 542).
    bubble->setPosition(size.width + 406, size.height + 542);
    bubble->setScale(0);
    layer->addChild(bubble, 0);
    return bubble;
}

void breathe(Sprite* bubble) {
    bubble->runAction(Sequence::create(ScaleTo::create(1.5f, 1.0f), CallFunc::create([bubble] {
                                           // RepeatForever has no end, so it can't be a step of
                                           // the Sequence; the callback starts it as a separate
                                           // action.
                                           bubble->runAction(RepeatForever::create(Sequence::create(
                                               ScaleTo::create(0.75f, 0.5f), ScaleTo::create(0.75f, 1.0f))));
                                       })));
}

MenuItemSprite* createButton(std::function<void(Ref*)> onTap) {
    MenuItemSprite* button =
        MenuItemSprite::create(Sprite::create(kButtonPicture), Sprite::create(kButtonPicture), std::move(onTap));
    button->setAnchorPoint(Vec2(0, 0));
    button->setPosition(435, 419);
    button->setOpacity(0);
    button->setEnabled(false);
    return button;
}

void nudge(Sprite* asleep, MenuItemSprite* button, int& count, std::function<void()> nudgeEnd) {
    TQUtils::playEffect("sounds/sound_tree_attack.mp3");
    // The thud has already sounded, but a tap during a tilt isn't counted. A picture added with
    // the default tag -1 must be given tag 0 before nudges work.
    if (asleep->getTag() != 0)
        return;

    const float tilt = static_cast<float>(TQUtils::getArc4random(3, 4));
    asleep->runAction(Sequence::create(RotateBy::create(0.15f, tilt), RotateBy::create(0.15f, -tilt),
                                       CallFunc::create(std::move(nudgeEnd))));
    asleep->setTag(1);
    // The count rises as the tilt starts: going from 9 to 10 disables the button at once, and the
    // nudge ends 0.3 s later.
    if (++count == NUDGES_TO_WAKE)
        button->setEnabled(false);
}

bool nudgeEnded(Sprite* asleep, int count) {
    asleep->setTag(0);
    return count == NUDGES_TO_WAKE;
}

void showSleeping(Sprite* awake, Sprite* asleep, bool sleeping) {
    asleep->setOpacity(sleeping ? 255 : 0);
    awake->setOpacity(sleeping ? 0 : 255);
}

void wakeUp(Sprite* awake, Sprite* asleep, Sprite* bubble, const char* lookingPicture,
            std::initializer_list<FiniteTimeAction*> then) {
    // Left running, the breathing would keep setting the scale against the growth to 1.5.
    bubble->stopAllActions();
    bubble->runAction(Sequence::create(Spawn::create(MoveBy::create(2.0f, Vec2(0, 300)), ScaleTo::create(2.0f, 1.5f)),
                                       FadeOut::create(0.5f)));

    awake->setRotation(LEAN);
    awake->setTexture(lookingPicture);
    showSleeping(awake, asleep, false);

    auto blink = [awake, asleep](bool sleeping) {
        return CallFunc::create([awake, asleep, sleeping] { showSleeping(awake, asleep, sleeping); });
    };
    const std::initializer_list<FiniteTimeAction*> blinkAwake = {DelayTime::create(0.5f),
                                                                 blink(true),
                                                                 DelayTime::create(0.3f),
                                                                 blink(false),
                                                                 DelayTime::create(1.0f),
                                                                 blink(true),
                                                                 DelayTime::create(0.2f),
                                                                 blink(false),
                                                                 EaseIn::create(RotateTo::create(0.8f, 1.0f), 1.6f),
                                                                 DelayTime::create(0.5f)};
    // The blink steps last 3.3 s before the first of then. All run on awake, so stopping its
    // actions would also drop the chapter's steps.
    Vector<FiniteTimeAction*> steps;
    for (FiniteTimeAction* step : blinkAwake)
        steps.pushBack(step);
    for (FiniteTimeAction* step : then)
        steps.pushBack(step);
    awake->runAction(Sequence::createWithVector(steps));
}

} // namespace NudgeToWake
