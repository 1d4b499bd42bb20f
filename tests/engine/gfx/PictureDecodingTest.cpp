// Pictures decode on other threads: a scene is built with every size at once, the pixels are the file's whoever
// decodes them, they are in by the next headless frame, and a broken body still shows a placeholder.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "Harness.h"
#include "engine/BackgroundWork.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace engine;
using harness::LogCapture;
using harness::TempDir;

namespace {

// Left half transparent, right half a colour of its own for each picture.
Color4B pixelOf(int picture, int x) {
    return x < 4 ? Color4B(0, 0, 0, 0) : Color4B(static_cast<uint8_t>(20 * picture), 90, 200, 255);
}

class PictureDecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<harness::Harness>(m_assets.path());
        ASSERT_TRUE(m_harness->isReady());
        for (int i = 0; i < kPictures; ++i) {
            ASSERT_TRUE(harness::writePng(m_assets.file(name(i)), 8, 3 + i, [i](int x, int) { return pixelOf(i, x); }));
        }
    }
    void TearDown() override {
        BackgroundWork::setTestDelay(std::chrono::milliseconds(0));
        m_harness.reset();
    }

    static std::string name(int i) { return "images/p" + std::to_string(i) + ".png"; }
    // More pictures than decoding threads, as a chapter has.
    static constexpr int kPictures = 12;

    TempDir m_assets;
    std::unique_ptr<harness::Harness> m_harness;
};

TEST_F(PictureDecodingTest, EverySizeIsKnownAtOnceAndThePixelsAreInByTheNextFrame) {
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kPictures; ++i) {
        sprites.push_back(Sprite::create(name(i)));
        scene->addChild(sprites.back());
        EXPECT_EQ(sprites.back()->getContentSize(), Size(8.f, static_cast<float>(3 + i)));
        EXPECT_TRUE(sprites.back()->getTexture()->isDecoding());
    }
    m_harness->run(scene);
    for (int i = 0; i < kPictures; ++i) {
        const Texture* texture = sprites[static_cast<size_t>(i)]->getTexture();
        SCOPED_TRACE(name(i));
        EXPECT_FALSE(texture->isDecoding());
        EXPECT_FALSE(texture->isPlaceholder());
        const auto& px = texture->getData();
        ASSERT_EQ(px.size(), 8u * static_cast<size_t>(3 + i) * 4u);
        EXPECT_EQ(px[3], 0);
        EXPECT_EQ(px[5 * 4], 20 * i);
    }
}

// Work that takes its time changes nothing: whoever asks first gets the file's pixels, decoded there if need be.
TEST_F(PictureDecodingTest, PixelsAskedForBeforeTheirThreadEndsAreTheFilesOwn) {
    BackgroundWork::setTestDelay(std::chrono::milliseconds(50));
    for (int i = 0; i < kPictures; ++i) {
        const Texture* texture = TextureCache::getInstance().addImage(name(i));
        SCOPED_TRACE(name(i));
        EXPECT_FALSE(texture->isOpaqueAt(1, 1));
        EXPECT_TRUE(texture->isOpaqueAt(6, 1));
        std::vector<uint8_t> px;
        ASSERT_TRUE(texture->copyPixels(px));
        EXPECT_EQ(px[5 * 4], 20 * i);
    }
    m_harness->frames(1);
}

TEST_F(PictureDecodingTest, ABrokenBodyShowsAPlaceholderOfTheHeadersSizeWithOneLogLine) {
    // A real header, then no picture at all.
    const std::vector<uint8_t> good = FileUtils::getInstance().getDataFromFile(m_assets.file(name(0)));
    ASSERT_GT(good.size(), 33u);
    std::ofstream(m_assets.file("images/broken.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), 33)
        .write("not the rest of a picture", 25);
    LogCapture logs;

    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create("images/broken.png");
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(8.f, 3.f));
    m_harness->run(scene);
    EXPECT_FALSE(sprite->getTexture()->isDecoding());
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getTexture()->getData().size(), 8u * 3u * 4u);
    EXPECT_EQ(sprite->getContentSize(), Size(8.f, 3.f));
    EXPECT_EQ(logs.count("cannot decode"), 1);
    EXPECT_EQ(logs.count("broken.png"), 1);
}

// Let go by the cache or by the whole session before the pixels came: nothing is left waiting for it.
TEST_F(PictureDecodingTest, ATextureLetGoWhileDecodingIsForgottenAndTheSessionEndsCleanly) {
    TextureCache& cache = TextureCache::getInstance();
    ASSERT_TRUE(cache.addImage(name(1))->isDecoding());
    AutoreleasePool::instance().drain();
    EXPECT_EQ(cache.removeUnusedTextures(), 1u);
    m_harness->frames(1);
    Texture* again = cache.addImage(name(1));
    m_harness->frames(1);
    EXPECT_FALSE(again->isDecoding());
    EXPECT_EQ(again->getData()[5 * 4], 20);

    cache.removeAllTextures();
    for (int i = 0; i < kPictures; ++i)
        cache.addImage(name(i));
    m_harness.reset();
}

} // namespace
