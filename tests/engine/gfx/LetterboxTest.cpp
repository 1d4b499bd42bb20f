// Show-all fitting of the design area into surfaces of other shapes: drawing and touches agree on it.

#include <gtest/gtest.h>

#include <cmath>

#include "Harness.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

struct Surface {
    int width, height;
    float scale, barX, barY; // pixels per point and the bar on each side
};

class LetterboxTest : public ::testing::TestWithParam<Surface> {};

TEST_P(LetterboxTest, DesignAreaIsCentredWithBlackBarsAndTouchesMapIntoIt) {
    const Surface s = GetParam();
    HeadlessOptions options;
    options.surfaceWidth = s.width;
    options.surfaceHeight = s.height;
    HeadlessRunner runner(options);
    ASSERT_TRUE(runner.isReady());

    Scene* scene = Scene::create();
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255));
    scene->addChild(white);
    // Reaches past the left edge of the design area: the bar must stay black anyway.
    LayerColor* overhang = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    overhang->setPosition(-100, 600);
    scene->addChild(overhang);
    std::vector<Vec2> touched;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        touched.push_back(t->getLocation());
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    Director::getInstance()->runWithScene(scene);
    runner.step();

    Image frame;
    ASSERT_TRUE(runner.capture(frame));
    ASSERT_EQ(frame.getWidth(), s.width);
    const int left = static_cast<int>(std::ceil(s.barX));
    const int top = static_cast<int>(std::ceil(s.barY));
    const int midY = s.height / 2;
    const int midX = s.width / 2;
    EXPECT_EQ(frame.getPixel(left, top + 1), Color4B(255, 255, 255, 255));
    EXPECT_EQ(frame.getPixel(s.width - left - 1, s.height - top - 1), Color4B(255, 255, 255, 255));
    EXPECT_EQ(frame.getPixel(left, static_cast<int>(s.barY + 650 * s.scale)), Color4B(255, 0, 0, 255));
    if (s.barX >= 1.f) {
        EXPECT_EQ(frame.getPixel(left - 2, midY), Color4B(0, 0, 0, 255));
        EXPECT_EQ(frame.getPixel(left - 2, static_cast<int>(s.barY + 650 * s.scale)), Color4B(0, 0, 0, 255));
    }
    if (s.barY >= 1.f) {
        EXPECT_EQ(frame.getPixel(midX, top - 2), Color4B(0, 0, 0, 255));
        EXPECT_EQ(frame.getPixel(midX, s.height - top + 1), Color4B(0, 0, 0, 255));
    }

    // The centre of the surface is the centre of the design area; a bar is outside it.
    EXPECT_TRUE(runner.touchAtPixel(TouchPhase::Began, 0, s.width / 2.f, s.height / 2.f));
    EXPECT_TRUE(runner.touchAtPixel(TouchPhase::Ended, 0, s.width / 2.f, s.height / 2.f));
    EXPECT_TRUE(runner.touchAtPixel(TouchPhase::Began, 1, s.barX + 72 * s.scale, s.barY + 128 * s.scale));
    EXPECT_TRUE(runner.touchAtPixel(TouchPhase::Ended, 1, s.barX + 72 * s.scale, s.barY + 128 * s.scale));
    if (s.barX >= 1.f) {
        EXPECT_FALSE(runner.touchAtPixel(TouchPhase::Began, 2, s.barX / 2, s.height / 2.f));
    }
    if (s.barY >= 1.f) {
        EXPECT_FALSE(runner.touchAtPixel(TouchPhase::Began, 3, s.width / 2.f, s.barY / 2));
    }
    runner.step();
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_NEAR(touched[0].x, 360, 0.01);
    EXPECT_NEAR(touched[0].y, 640, 0.01);
    EXPECT_NEAR(touched[1].x, 72, 0.01);
    EXPECT_NEAR(touched[1].y, 1152, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTest,
                         ::testing::Values(Surface{720, 1280, 1.f, 0.f, 0.f},           // exact fit
                                           Surface{1000, 1000, 0.78125f, 218.75f, 0.f}, // bars left and right
                                           Surface{360, 1000, 0.5f, 0.f, 180.f}));      // bars top and bottom

} // namespace
