#include <gtest/gtest.h>

#include "NodeQuery.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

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

} // namespace
