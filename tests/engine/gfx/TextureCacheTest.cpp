// Textures load once per path, can be evicted, and a missing or broken picture never leaves a hole.

#include <gtest/gtest.h>

#include <fstream>

#include "Harness.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace engine;
using harness::LogCapture;
using harness::TempDir;

namespace {

// Checks how the shared texture cache answers for a path as the file behind it is loaded,
// replaced, missing, unreadable or saved later. Each test writes its pictures into a temporary
// folder, asks for them through the cache or through a sprite, and compares texture identity,
// size, pixels and log lines. SetUp starts a new harness on that folder for each test, and
// TearDown ends it while the folder still exists.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<harness::Harness>(m_assets.path());
        ASSERT_TRUE(m_harness->isReady());
    }
    void TearDown() override { m_harness.reset(); }

    // Writes over a file of the same name, which the eviction test relies on. It uses EXPECT
    // because ASSERT macros cannot be used in a function that returns a value.
    std::string writeSolid(const std::string& name, int w, int h, Color4B c) {
        EXPECT_TRUE(harness::writePng(m_assets.file(name), w, h, [&](int, int) { return c; }));
        return name;
    }

    TempDir m_assets;
    std::unique_ptr<harness::Harness> m_harness;
};

bool isPlaceholderPixels(const Texture* t) {
    // Four bytes per pixel, top row first: the offset 8 * 4 = 32 below is the ninth pixel of the
    // top row, the first one past an 8-pixel check.
    const auto& px = t->getData();
    // Top-left check is magenta, the next check to the right black.
    const size_t nextCheck = 8 * 4;
    return px[0] == 255 && px[1] == 0 && px[2] == 255 && px[3] == 255 && px[nextCheck] == 0 && px[nextCheck + 2] == 0 &&
           px[nextCheck + 3] == 255;
}

TEST_F(TextureCacheTest, LoadsOncePerPathAndEvictionLoadsTheFileAgain) {
    writeSolid("images/a.png", 12, 7, Color4B(10, 20, 30, 255));
    auto& cache = TextureCache::getInstance();

    Texture* first = cache.addImage("images/a.png");
    ASSERT_FALSE(first->isPlaceholder());
    EXPECT_EQ(first->getPixelsWide(), 12);
    EXPECT_EQ(first->getPixelsHigh(), 7);
    EXPECT_EQ(first->getData()[1], 20);
    // The absolute path names the same file, so the same texture.
    EXPECT_EQ(cache.addImage(m_assets.file("images/a.png")), first);
    EXPECT_EQ(cache.getTextureForKey("images/a.png"), first);

    // A sprite keeps its texture alive through eviction; the next load reads the new file.
    Sprite* holder = Sprite::create("images/a.png");
    // No scene holds this sprite, so the test keeps its own reference and gives it back at the
    // end.
    holder->retain();
    // Another size under the same name tells the two loads apart: 12 x 7 is the old texture, 5 x 9
    // the new file.
    writeSolid("images/a.png", 5, 9, Color4B(1, 2, 3, 255));
    cache.removeTextureForKey("images/a.png");
    EXPECT_EQ(cache.getTextureForKey("images/a.png"), nullptr);
    Texture* reloaded = cache.addImage("images/a.png");
    EXPECT_EQ(reloaded->getPixelsWide(), 5);
    EXPECT_EQ(reloaded->getPixelsHigh(), 9);
    EXPECT_EQ(holder->getTexture()->getPixelsWide(), 12);
    holder->release();
}

struct BadImageCase {
    const char* name;
    const char* contents; // null: no file at all
    const char* logText;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadImageTest : public TextureCacheTest, public ::testing::WithParamInterface<BadImageCase> {};

TEST_P(BadImageTest, GivesOnePlaceholderAndOneLogLine) {
    const BadImageCase& c = GetParam();
    if (c.contents)
        std::ofstream(m_assets.file(c.name)) << c.contents;
    // Capturing starts before the first load and the counts are read after the second request, so
    // a count of 1 covers both.
    LogCapture logs;

    Sprite* sprite = Sprite::create(c.name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_TRUE(isPlaceholderPixels(sprite->getTexture()));
    // Neither case has a picture header to take a size from, so the placeholder has its own 64 x
    // 64.
    EXPECT_EQ(sprite->getContentSize(), Size(64.f, 64.f));
    EXPECT_EQ(sprite->getTexture()->getPath(), c.name);
    // Asking again reuses the placeholder without logging again.
    EXPECT_EQ(TextureCache::getInstance().addImage(c.name), sprite->getTexture());
    EXPECT_EQ(logs.count(c.logText), 1);
    EXPECT_EQ(logs.count(c.name), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadImageTest,
                         ::testing::Values(BadImageCase{"images/nowhere.png", nullptr, "missing image"},
                                           BadImageCase{"broken.png", "this is not a picture", "cannot decode"}));

TEST_F(TextureCacheTest, PlaceholderGivesWayOnceThePictureIsSaved) {
    const std::string saved = m_harness->writableDir() + "downloaded.png";
    // This request leaves a placeholder in the cache under the path. Nothing evicts it before the
    // sprite asks again, so the cache itself has to notice that the file now exists.
    EXPECT_TRUE(TextureCache::getInstance().addImage(saved)->isPlaceholder());

    ASSERT_TRUE(harness::writePng(saved, 3, 4, [](int, int) { return Color4B(9, 9, 9, 255); }));
    Sprite* sprite = Sprite::create(saved);
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), Size(3.f, 4.f));
}

TEST_F(TextureCacheTest, ImagesRoundTripThroughPngInTheWritableDirectory) {
    const std::string dir = FileUtils::getInstance().getWritablePath();
    EXPECT_EQ(dir, m_harness->writableDir());
    Image image;
    // Two pixels of four bytes each. The half-transparent red must come back as 255, 0, 0, 128: a
    // colour multiplied by its alpha on the way would return with red near 128.
    ASSERT_TRUE(image.initWithRawData(2, 1, {255, 0, 0, 128, 0, 0, 255, 255}));
    ASSERT_TRUE(image.saveToFile(dir + "pair.png"));

    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(dir + "pair.png");
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(decoded.getPixel(0, 0), Color4B(255, 0, 0, 128));
    EXPECT_EQ(decoded.getPixel(1, 0), Color4B(0, 0, 255, 255));
}

} // namespace
