/*
 * Pins how the node helpers recognise the game's scene layers by class name and find a child by
 * type. The name tests use plain strings and scenes that hold no game layer, while the lookup test
 * builds a scene with children of different classes. Questions are repeated on purpose, so that a
 * remembered answer is held to the first one. The tests that create nodes drain the autorelease
 * pool as their last step.
 */
#include <gtest/gtest.h>

#include "NodeQuery.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace morvanlit;

namespace {

TEST(SceneLayerName, KnowsTheGamesSceneLayersOnly) {
    struct Case {
        const char* name;
        bool known;
    };
    const Case cases[] = {
        {"IntroScene", true},   {"MainScene", true},      {"GameScene1", true},        {"GameScene18", true},
        {"GameScene", false},   {"GameSceneX", false},    {"GameScene1a", false},      {"MainScene2", false},
        {"MyMainScene", false}, {"engine::Layer", false}, {"game::GameScene3", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSceneLayerName(c.name), c.known) << c.name;
}

TEST(SceneLayerName, ASceneWithoutAGameLayerHasNoName) {
    engine::Scene* scene = engine::Scene::create();
    EXPECT_EQ(sceneLayerName(nullptr), "");
    EXPECT_EQ(sceneLayerName(scene), "");
    scene->addChild(engine::Layer::create());
    EXPECT_EQ(sceneLayerName(scene), "") << "asked twice, the cached answer is the same";
    EXPECT_EQ(sceneLayerName(scene), "");
    engine::AutoreleasePool::instance().drain();
}

TEST(FirstChildOfType, FindsTheFirstChildOfTheClassOrADerivedOne) {
    engine::Scene* scene = engine::Scene::create();
    EXPECT_EQ(firstChildOfType<engine::Layer>(scene), nullptr);
    // A plain Node goes in first, so a lookup that ignored the class would return it instead of
    // colour.
    scene->addChild(engine::Node::create());
    engine::LayerColor* colour = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    scene->addChild(colour);
    // This exact Layer comes after the LayerColor; a lookup matching only the exact class would
    // wrongly pick it.
    scene->addChild(engine::Layer::create());
    // Asked again, each class's answer comes from what was worked out the first time.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(firstChildOfType<engine::Layer>(scene), colour);
        EXPECT_EQ(firstChildOfType<engine::LayerColor>(scene), colour);
        EXPECT_EQ(firstChildOfType<engine::Sprite>(scene), nullptr);
    }
    EXPECT_EQ(firstChildOfType<engine::Layer>(nullptr), nullptr);
    engine::AutoreleasePool::instance().drain();
}

} // namespace
