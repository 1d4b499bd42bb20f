// The harness itself: what every scenario test leans on (tag paths, state, taps, the clock).

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// Drives the harness with small scenes whose outcome is known. Nodes are read back through tag
// paths, and touches and time are checked against what a listener hears and the Director's frame
// count.
class HarnessSelfTest : public harness::HarnessTest {};

TEST_F(HarnessSelfTest, FindsNodesByTagPathsAndReadsTheirState) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // The third argument is the tag, so the sprite below is reached as {3, 1}: tag 3 under the
    // scene, then tag 1 under the layer.
    scene->addChild(layer, 0, 3);
    // No such picture exists, yet the sprite is still made and its state reports the name that was
    // asked for.
    Sprite* sprite = Sprite::create("images/not-there.png");
    sprite->setPosition(10, 20);
    layer->addChild(sprite, 0, 1);
    layer->addChild(Label::createWithSystemFont("안녕", "x", 20), 0, 2);
    h().run(scene);

    const harness::NodeState s = h().state(h().find({3, 1}));
    EXPECT_EQ(s.position, Vec2(10, 20));
    EXPECT_TRUE(s.shown);
    EXPECT_EQ(s.texturePath, "images/not-there.png");
    EXPECT_EQ(h().state(h().find({3, 2})).text, "안녕");
    EXPECT_EQ(h().find({3, 9}), nullptr);
    // A real picture reads back by the name the game gave it.
    ASSERT_TRUE(harness::writePng(h().writableDir() + "assets/images/real.png", 2, 2,
                                  [](int, int) { return Color4B(1, 2, 3, 255); }));
    // With this directory on the search path the short name resolves, and the state must still
    // give that name, not the full path.
    FileUtils::getInstance().addSearchPath(h().writableDir() + "assets");
    sprite->setTexture("images/real.png");
    EXPECT_EQ(h().state(sprite).texturePath, "images/real.png");
    EXPECT_EQ(h().find({4, 1}), nullptr);

    // Hiding the parent leaves the sprite's own visible flag set; shown also takes its ancestors
    // into account.
    layer->setVisible(false);
    EXPECT_TRUE(h().state(sprite).visible);
    EXPECT_FALSE(h().state(sprite).shown);
}

TEST_F(HarnessSelfTest, TapsArriveAtDesignPointsOneFrameApartAndTimeIsVirtual) {
    Scene* scene = Scene::create();
    std::vector<std::pair<char, Vec2>> heard;
    std::vector<unsigned long> frames;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back({'b', t->getLocation()});
        frames.push_back(Director::getInstance()->getTotalFrames());
        // Returning true claims the touch; without it onTouchEnded would not be called.
        return true;
    };
    listener->onTouchEnded = [&](Touch* t, Event*) {
        heard.push_back({'e', t->getLocation()});
        frames.push_back(Director::getInstance()->getTotalFrames());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    h().run(scene);

    h().tap(Vec2(100, 200));
    h().down(Vec2(-5, 200)); // off the design area: dropped
    // Stops the test here on a wrong count, because the lines below index both vectors. A third
    // entry would mean the touch at x = -5 got through.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair('b', Vec2(100, 200)));
    EXPECT_EQ(heard[1], std::make_pair('e', Vec2(100, 200)));
    EXPECT_EQ(frames[1], frames[0] + 1);

    const double start = h().time();
    h().seconds(0.1);
    EXPECT_NEAR(h().time() - start, 0.1, 1e-9);
    // The six are the frames of the 0.1 seconds, 1/60 of a second each.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames[1] + 1 + 6);
}

} // namespace
