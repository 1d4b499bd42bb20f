// Fitting the 720 x 1280 design area into windows of any shape (show-all) and mapping window pixels back.

#include <gtest/gtest.h>

#include "engine/GLView.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

// Views are autoreleased; no frame runs here to drain the pool, so the fixture does.
class GLViewTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(GLViewTest, ShowAllFitsTheWholeDesignAreaCentredWithBars) {
    struct Case {
        Size frame;
        float scale;
        Rect viewport;
    };
    const Case cases[] = {
        {Size(720, 1280), 1.0f, Rect(0, 0, 720, 1280)},
        {Size(360, 640), 0.5f, Rect(0, 0, 360, 640)},
        {Size(1280, 1280), 1.0f, Rect(280, 0, 720, 1280)}, // bars left and right
        {Size(720, 1600), 1.0f, Rect(0, 160, 720, 1280)},  // bars above and below
        {Size(1920, 1080), 0.84375f, Rect(656.25f, 0, 607.5f, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        GLView* view = GLView::create("Morvanlit");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
        EXPECT_FLOAT_EQ(view->getScale(), c.scale);
        EXPECT_EQ(view->getViewportRect(), c.viewport);
    }
}

TEST_F(GLViewTest, WindowPixelsMapToDesignPointsAndBarsMapToNothing) {
    GLView* view = GLView::create("Morvanlit");
    view->setFrameSize(1280, 1280); // scale 1, 280-pixel bars on both sides
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    struct Case {
        Vec2 window;
        bool inside;
        Vec2 design;
    };
    const Case cases[] = {
        {Vec2(280, 0), true, Vec2(0, 1280)},    // top-left corner of the design area
        {Vec2(1000, 1280), true, Vec2(720, 0)}, // bottom-right corner
        {Vec2(640, 640), true, Vec2(360, 640)}, // the middle
        {Vec2(279, 640), false, Vec2()},        // on the left bar
        {Vec2(1001, 640), false, Vec2()},       // on the right bar
        {Vec2(640, -1), false, Vec2()},         // above the window
    };
    for (const Case& c : cases) {
        Vec2 out(-1, -1);
        EXPECT_EQ(view->convertToDesign(c.window.x, c.window.y, out), c.inside) << c.window.x << "," << c.window.y;
        if (c.inside) {
            EXPECT_EQ(out, c.design);
        }
    }
}

} // namespace
