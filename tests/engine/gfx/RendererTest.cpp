// The offscreen renderer: rotated quads land where the transform puts them, and clip rectangles nest.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using harness::Harness;

namespace {

// Draws small scenes offscreen and compares single points of the screenshot, read through at(),
// with the colours that rotation and clipping should leave there. Design y grows upward while
// image rows count down from the top, so the first image rows appear at the larger y.
const Color4B RED(255, 0, 0, 255), BLUE(0, 0, 255, 255), GREEN(0, 255, 0, 255), WHITE(255, 255, 255, 255),
    BLACK(0, 0, 0, 255);

Color4B at(const Image& frame, float x, float y) {
    return Harness::pixelAt(frame, Vec2(x, y));
}

TEST(RendererTest, RotatedSpritesTurnClockwiseAboutTheirAnchor) {
    harness::TempDir assets;
    Harness h(assets.path());
    ASSERT_TRUE(h.isReady());
    harness::writePng(assets.file("quadrants.png"), 40, 40,
                      [](int x, int y) { return y < 20 ? (x < 20 ? RED : BLUE) : (x < 20 ? GREEN : WHITE); });
    struct Case {
        float degrees;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // Colours are listed as seen on screen. After 90 degrees clockwise the image's bottom-left
    // quadrant, GREEN, sits at the top left.
    const Case cases[] = {
        {90.f, GREEN, RED, WHITE, BLUE},
        {180.f, WHITE, GREEN, BLUE, RED},
        {-90.f, BLUE, WHITE, RED, GREEN},
    };
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(400, 400);
    sprite->setScale(2);
    scene->addChild(sprite);
    h.run(scene);
    for (const Case& c : cases) {
        sprite->setRotation(c.degrees);
        h.frames(1);
        const Image frame = h.screenshot();
        SCOPED_TRACE(c.degrees);
        // At scale 2 the image covers 360 to 440 on both axes: these points are the quadrants'
        // centres, and y 445 is just above the edge.
        EXPECT_EQ(at(frame, 380, 420), c.topLeft);
        EXPECT_EQ(at(frame, 420, 420), c.topRight);
        EXPECT_EQ(at(frame, 380, 380), c.bottomLeft);
        EXPECT_EQ(at(frame, 420, 380), c.bottomRight);
        EXPECT_EQ(at(frame, 400, 445), BLACK);
    }
    // A quarter turn past 45 degrees reaches out to the corners' distance along the axes.
    sprite->setRotation(45);
    h.frames(1);
    const Image frame = h.screenshot();
    // Half the diagonal is 40 * 1.414 = 56.6, so a point 52 above the centre is now covered.
    EXPECT_NE(at(frame, 400, 452), BLACK);
    EXPECT_EQ(at(frame, 445, 445), BLACK);
}

/// Draws its children inside a design-space clip rectangle.
class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& clip) {
        return finishCreate(new (std::nothrow) ClipNode(), [&](ClipNode* n) {
            n->m_clip = clip;
            return n->init();
        });
    }
    // The clip is pushed as stored, without parentToDesign, so moving the node does not move it.
    // The pop comes after the children, or later siblings would be clipped too.
    void visit(Renderer& renderer, const AffineTransform& parentToDesign) override {
        renderer.pushClip(m_clip);
        Node::visit(renderer, parentToDesign);
        renderer.popClip();
    }

private:
    ClipNode() = default;
    Rect m_clip;
};

TEST(RendererTest, ClipRectanglesIntersectAndRestore) {
    Harness h;
    ASSERT_TRUE(h.isReady());
    Scene* scene = Scene::create();
    ClipNode* outer = ClipNode::create(Rect(100, 100, 300, 300));
    ClipNode* inner = ClipNode::create(Rect(250, 250, 300, 300));
    inner->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    outer->addChild(inner);
    scene->addChild(outer);
    // Drawn after both clips are popped: covers the whole area.
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 50, 50);
    after->setPosition(600, 1000);
    scene->addChild(after);
    h.run(scene);
    const Image frame = h.screenshot();
    // Only the overlap (250..400 on both axes) shows.
    EXPECT_EQ(at(frame, 251, 251), WHITE);
    EXPECT_EQ(at(frame, 399, 399), WHITE);
    // This point is inside the inner rectangle but past the outer one's edge at 400: it would be
    // white if the inner clip replaced the outer instead of narrowing it.
    EXPECT_EQ(at(frame, 401, 300), BLACK);
    EXPECT_EQ(at(frame, 300, 401), BLACK);
    EXPECT_EQ(at(frame, 249, 300), BLACK);
    EXPECT_EQ(at(frame, 150, 150), BLACK);
    EXPECT_EQ(at(frame, 625, 1025), BLUE);
}

} // namespace
