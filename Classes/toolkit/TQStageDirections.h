#pragma once
// The stage directions every chapter shares, so that a chapter names them instead of rewriting them:
// how a chapter scene is made, its background, its lines with the nickname, hiding the dialogue box, game mode,
// keeping text inside the dialogue box's frame, the walk wobble, the eye jitter and glance, and the 2-second fade
// between chapters.

#include <new>
#include <string>

#include "engine/Geometry.h"
#include "engine/Scene.h"

class TQGameLayer;

namespace engine {
class Action;
class Label;
class Node;
} // namespace engine

/// Shared stage directions of the chapters (main thread).
class TQStage {
public:
    /// Every chapter-to-chapter change and every restart takes this long.
    static constexpr float CHAPTER_FADE_SECONDS = 2.0f;

    /// A new scene holding a new chapter layer made by its create(), tagged with the chapter number.
    template <class Chapter> static engine::Scene* createChapterScene(int chapter) {
        engine::Scene* scene = engine::Scene::create();
        if (Chapter* layer = Chapter::create())
            scene->addChild(layer, 0, chapter);
        return scene;
    }

    /// Two-step creation of a chapter layer: allocate, init, hand to the reference counting; null on failure.
    template <class Chapter> static Chapter* createChapter() {
        Chapter* layer = new (std::nothrow) Chapter();
        if (layer && layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }

    /// The chapter's background "images/gameN/gameN_bg.png", hung from the top-left corner of the window at z 0.
    static void addBackground(TQGameLayer* layer, int chapter);
    /// A line with every "%s" replaced by the player's nickname as it is now.
    static std::string withNickName(const std::string& line);

    /// Hides the text, the name plate and the arrow and turns the box off; its background stays. The box's
    /// pending return is called off too, so it stays off until the next line.
    static void hideTextBox(TQGameLayer* layer);
    /// Shows the game-mode label.
    static void gameModeOn(TQGameLayer* layer);
    /// Shows the game-mode label with its own wording.
    static void gameModeOn(TQGameLayer* layer, const std::string& text);
    /// Hides the game-mode label.
    static void gameModeOff(TQGameLayer* layer);

    /// The waddle of a walking character beside its move: k swings of -3 and +3 degrees (0.4 s each), then back
    /// to upright over t seconds. Returns the action run on node.
    static engine::Action* walkWobble(engine::Node* node, int k, float t);
    /// The nervous eye: 2 to the right, n shakes of 4 (0.1 s each way), then 2 back; it ends where it began.
    static engine::Action* eyeJitter(engine::Node* eye, int n);
    /// A look aside: 5 to the right over 0.2 s, a 2 s stare, 5 back over 0.2 s.
    static engine::Action* eyeGlance(engine::Node* eye);

    /// The dashed frame drawn inside the dialogue box, in the layer's coordinates: what the chapters write on the box
    /// stays inside it.
    static engine::Rect dialogueFrame(const TQGameLayer* layer);
    /// Narrows each line of label, standing on the box with its left edge at x, that would come nearer the dialogue
    /// frame's right side than x is to its left side; lines that fit are left as they are. The choice panels'
    /// questions and answers use it.
    static void fitIntoDialogueFrame(engine::Label* label, float x);

    /// Fades through black into target over CHAPTER_FADE_SECONDS.
    static void chapterFade(engine::Scene* target);
};
