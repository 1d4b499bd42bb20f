#include "toolkit/TQStageDirections.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"
#include "engine/actions/Actions.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQGameLayer.h"
#include "toolkit/TQUtils.h"

using namespace engine;

void TQStage::addBackground(TQGameLayer* layer, int chapter) {
    const std::string n = std::to_string(chapter);
    Sprite* background = Sprite::create("images/game" + n + "/game" + n + "_bg.png");
    // Anchored at its top left corner, so a picture taller or shorter than the window still lines
    // up with the top edge.
    background->setAnchorPoint(Vec2(0, 1));
    background->setPosition(0, layer->winSize.height);
    layer->addChild(background, 0);
}

// The nickname goes in as text, never as a format, so a name holding "%" stays what the player typed.
std::string TQStage::withNickName(const std::string& line) {
    return TQUtils::replaceAll(line, "%s", TQEnvironment::getInstance()->nickName);
}

void TQStage::hideTextBox(TQGameLayer* layer) {
    layer->textLabel->setVisible(false);
    layer->textNameBg->setVisible(false);
    layer->textNext->setVisible(false);
    layer->textBgBtn->setEnabled(false);
    // This stops every action on the arrow and the box, so any other action a caller runs on these
    // two nodes ends here as well.
    layer->textNext->stopAllActions();
    layer->textBgBtn->stopAllActions();
}

void TQStage::gameModeOn(TQGameLayer* layer) {
    layer->gameModeLabel->setVisible(true);
}

void TQStage::gameModeOn(TQGameLayer* layer, const std::string& text) {
    // The wording stays on the label, so a later gameModeOn() without text shows it again.
    layer->gameModeLabel->setString(text);
    layer->gameModeLabel->setVisible(true);
}

void TQStage::gameModeOff(TQGameLayer* layer) {
    layer->gameModeLabel->setVisible(false);
}

namespace {
// The dashed line drawn inside the dialogue box picture (images/game/game_text_bg.png), in the box's own
// coordinates: 26 in from its sides and its bottom, 30 below its top.
const Rect kFrameInBox(26, 26, 668, 260);
} // namespace

Rect TQStage::dialogueFrame(const TQGameLayer* layer) {
    const Vec2 box = layer->textBgBtn->getBoundingBox().origin;
    return Rect(box.x + kFrameInBox.getMinX(), box.y + kFrameInBox.getMinY(), kFrameInBox.size.width,
                kFrameInBox.size.height);
}

// The box spans the window from its left edge, so the frame is the same on every chapter. A line keeps off the
// right side as far as the label keeps off the left one. The questions were written for a narrower face than the
// game's; a line too long for the frame is narrowed, not cut or moved, so the panel keeps its places and sizes.
void TQStage::fitIntoDialogueFrame(Label* label, float x) {
    const float right = kFrameInBox.getMaxX() - (x - kFrameInBox.getMinX());
    label->setFitWidth(right - x);
}

Action* TQStage::walkWobble(Node* node, int k, float t) {
    FiniteTimeAction* swing = Sequence::create(RotateTo::create(0.4f, -3.0f), RotateTo::create(0.4f, 3.0f));
    FiniteTimeAction* upright = RotateTo::create(t, 0.0f);
    Action* wobble =
        k > 0 ? static_cast<Action*>(Sequence::create(Repeat::create(swing, static_cast<unsigned>(k)), upright))
              : static_cast<Action*>(upright);
    return node->runAction(wobble);
}

Action* TQStage::eyeJitter(Node* eye, int n) {
    // This first step is a jump, not an action. An eye at x = 100 goes to 102, shakes between 98
    // and 102, then returns to 100; stopping the action midway leaves it off its place.
    eye->setPosition(eye->getPositionX() + 2, eye->getPositionY());
    FiniteTimeAction* shake = Sequence::create(MoveBy::create(0.1f, Vec2(-4, 0)), MoveBy::create(0.1f, Vec2(4, 0)));
    FiniteTimeAction* back = MoveBy::create(0.05f, Vec2(-2, 0));
    Action* jitter = n > 0
                         ? static_cast<Action*>(Sequence::create(Repeat::create(shake, static_cast<unsigned>(n)), back))
                         : static_cast<Action*>(back);
    return eye->runAction(jitter);
}

Action* TQStage::eyeGlance(Node* eye) {
    // The moves are relative, so the eye returns to where it started only if the whole 2.4 s run
    // through.
    return eye->runAction(
        Sequence::create(MoveBy::create(0.2f, Vec2(5, 0)), DelayTime::create(2.0f), MoveBy::create(0.2f, Vec2(-5, 0))));
}

void TQStage::chapterFade(Scene* target) {
    Director::getInstance()->replaceScene(TransitionFade::create(CHAPTER_FADE_SECONDS, target));
}
