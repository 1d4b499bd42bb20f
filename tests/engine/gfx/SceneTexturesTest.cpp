// A chapter's pictures leave memory with its scene, and a picture drawn once keeps only what hit tests need.

#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"

using namespace engine;
using harness::TempDir;

namespace {

class SceneTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<harness::Harness>(m_assets.path());
        ASSERT_TRUE(m_harness->isReady());
        // Left half transparent, right half red: the hit tests below tell the halves apart.
        for (const char* name : {"images/old.png", "images/shared.png", "images/new.png", "images/later.png"}) {
            ASSERT_TRUE(harness::writePng(m_assets.file(name), 16, 8, [](int x, int) {
                return x < 8 ? Color4B(0, 0, 0, 0) : Color4B(255, 0, 0, 255);
            }));
        }
    }
    void TearDown() override { m_harness.reset(); }

    static Scene* sceneShowing(std::initializer_list<const char*> pictures) {
        Scene* scene = Scene::create();
        for (const char* picture : pictures)
            scene->addChild(Sprite::create(picture));
        return scene;
    }
    static bool cached(const char* path) { return TextureCache::getInstance().getTextureForKey(path) != nullptr; }

    TempDir m_assets;
    std::unique_ptr<harness::Harness> m_harness;
};

TEST_F(SceneTexturesTest, AReplacedScenesPicturesGoAndTheNewOnesStay) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing({"images/old.png", "images/shared.png"}));
    m_harness->frames(1);
    // Loaded by name and held by the game outside any scene, as a downloaded picture may be.
    Sprite* kept = Sprite::create("images/later.png");
    kept->retain();
    // Loaded by name and held by nothing at all: it goes with the scene.
    TextureCache::getInstance().addImage("images/new.png");

    director->replaceScene(sceneShowing({"images/shared.png"}));
    m_harness->frames(1);
    EXPECT_FALSE(cached("images/old.png"));
    EXPECT_FALSE(cached("images/new.png"));
    EXPECT_TRUE(cached("images/shared.png"));
    EXPECT_TRUE(cached("images/later.png"));
    kept->release();
}

TEST_F(SceneTexturesTest, AFadeKeepsBothScenesPicturesUntilItEnds) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing({"images/old.png"}));
    m_harness->frames(1);
    director->replaceScene(TransitionFade::create(1.f, sceneShowing({"images/new.png"})));
    m_harness->seconds(0.5);
    EXPECT_TRUE(cached("images/old.png"));
    EXPECT_TRUE(cached("images/new.png"));
    m_harness->seconds(0.6);
    ASSERT_FALSE(director->isInTransition());
    EXPECT_FALSE(cached("images/old.png"));
    EXPECT_TRUE(cached("images/new.png"));
}

TEST_F(SceneTexturesTest, ADrawnPictureLetsItsPixelsGoAndStillAnswersHitTests) {
    Director* director = Director::getInstance();
    Scene* scene = sceneShowing({"images/old.png"});
    director->runWithScene(scene);
    m_harness->frames(1);
    const Texture* texture = static_cast<Sprite*>(scene->getChildren().at(0))->getTexture();
    ASSERT_TRUE(texture->hasPixels());
    EXPECT_FALSE(texture->isOpaqueAt(3, 4));
    EXPECT_TRUE(texture->isOpaqueAt(12, 4));

    m_harness->screenshot(); // the first draw hands the pixels to the renderer
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_FALSE(texture->isOpaqueAt(3, 4));
    EXPECT_TRUE(texture->isOpaqueAt(12, 4));
    EXPECT_FALSE(texture->isOpaqueAt(16, 4)) << "outside the picture";
    std::vector<uint8_t> again;
    ASSERT_TRUE(texture->copyPixels(again));
    EXPECT_EQ(again.size(), 16u * 8u * 4u);
    EXPECT_EQ(again[12 * 4], 255);
}

TEST_F(SceneTexturesTest, PicturesMadeInMemoryKeepTheirPixelsAfterDrawing) {
    Image image;
    ASSERT_TRUE(image.initWithRawData(2, 2, std::vector<uint8_t>(16, 200)));
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance().addImage(image, "made/in/memory"));
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    m_harness->frames(1);
    m_harness->screenshot();
    // Nothing could give them back: they stay for the next renderer and for hit tests.
    EXPECT_TRUE(sprite->getTexture()->hasPixels());
    EXPECT_TRUE(sprite->getTexture()->isOpaqueAt(1, 1));
}

} // namespace
