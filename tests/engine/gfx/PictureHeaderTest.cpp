// A picture's header is read before anything decodes it: PNG and JPEG up to the longest side the game takes show,
// and a header claiming more, cut off, malformed, or of a format the game does not read is refused with one log
// line and never reaches the decoder, whether the bytes come from memory or from a file (a picture downloaded on
// an earlier launch).

#include <gtest/gtest.h>

#include <fstream>

#include "Harness.h"
#include "PictureHeaders.h"
#include "engine/Image.h"
#include "engine/ImageHeader.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;
using harness::PictureHeaderCase;

namespace {

const uint8_t* bytesOf(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

TEST(PictureHeader, GivesTheFormatAndSizeOrWhyItIsRefused) {
    for (const PictureHeaderCase& c : harness::pictureHeaderCases()) {
        SCOPED_TRACE(c.name);
        ImageHeader header;
        std::string error;
        const bool read = ImageHeader::read(bytesOf(c.bytes), c.bytes.size(), header, error);
        ASSERT_EQ(read, c.accepted) << error;
        if (c.accepted) {
            EXPECT_EQ(header.format,
                      std::string(c.name).rfind("png", 0) == 0 ? ImageHeader::Format::Png : ImageHeader::Format::Jpeg);
            EXPECT_EQ(header.width, c.width);
            EXPECT_EQ(header.height, c.height);
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
    std::string error;
    ImageHeader header;
    EXPECT_FALSE(ImageHeader::read(nullptr, 0, header, error));
}

class PictureHeaderPaths : public ::testing::TestWithParam<PictureHeaderCase> {
protected:
    void SetUp() override {
        m_harness = std::make_unique<harness::Harness>(m_assets.path());
        ASSERT_TRUE(m_harness->isReady());
        m_codec = harness::MadeUpPixels::install();
    }
    void TearDown() override {
        m_codec.reset();
        m_harness.reset();
    }

    harness::TempDir m_assets;
    std::unique_ptr<harness::Harness> m_harness;
    std::shared_ptr<harness::MadeUpPixels> m_codec;
};

TEST_P(PictureHeaderPaths, FromMemory) {
    const PictureHeaderCase& c = GetParam();
    Image image;
    std::string error;
    EXPECT_EQ(image.initWithImageData(bytesOf(c.bytes), c.bytes.size(), error), c.accepted) << error;
    EXPECT_EQ(m_codec->decoded(), c.accepted ? 1 : 0);
    if (c.accepted) {
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    } else {
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// The picture lies in the writable folder, where a download is kept for the launches after it.
TEST_P(PictureHeaderPaths, FromAFile) {
    const PictureHeaderCase& c = GetParam();
    const std::string path = m_harness->writableDir() + "kept.png";
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    harness::LogCapture logs;

    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create(path);
    scene->addChild(sprite);
    m_harness->run(scene);
    const Texture* texture = sprite->getTexture();
    EXPECT_FALSE(texture->isDecoding());
    if (c.accepted) {
        EXPECT_FALSE(texture->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize(), Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        EXPECT_EQ(m_codec->decoded(), 1);
        EXPECT_EQ(logs.count("kept.png"), 0);
    } else {
        // The placeholder keeps its own small size, never the one the header claims.
        EXPECT_TRUE(texture->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize(), Size(64.f, 64.f));
        EXPECT_EQ(m_codec->decoded(), 0);
        EXPECT_EQ(logs.count("kept.png"), 1);
        EXPECT_EQ(logs.count(c.why), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHeader, PictureHeaderPaths, ::testing::ValuesIn(harness::pictureHeaderCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What a real encoder writes (tables and all before its frame header) is read, and decodes to its own pixels.
TEST(PictureHeaderOfARealJpeg, IsReadAndTheJpegDecodes) {
    harness::TempDir assets;
    harness::Harness stage(assets.path());
    ASSERT_TRUE(stage.isReady());
    const std::string jpeg = harness::realJpeg(40, 30, Color4B(30, 140, 220, 255));
    ASSERT_FALSE(jpeg.empty());
    ImageHeader header;
    std::string error;
    ASSERT_TRUE(ImageHeader::read(bytesOf(jpeg), jpeg.size(), header, error)) << error;
    EXPECT_EQ(header.format, ImageHeader::Format::Jpeg);
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 30);

    Image image;
    ASSERT_TRUE(image.initWithImageData(bytesOf(jpeg), jpeg.size(), error)) << error;
    EXPECT_EQ(image.getWidth(), 40);
    EXPECT_EQ(image.getHeight(), 30);
    const Color4B middle = image.getPixel(20, 15);
    EXPECT_NEAR(middle.r, 30, 8);
    EXPECT_NEAR(middle.g, 140, 8);
    EXPECT_NEAR(middle.b, 220, 8);
}

// A decoder that hands back another size than the header gave is not believed: what was laid out at the header's
// size would be drawn from pixels of another.
TEST_F(PictureHeaderPaths, PixelsOfAnotherSizeThanTheHeaderGaveAreRefused) {
    m_codec->widenBy(1);
    const std::string png = harness::pngClaiming(8, 6);
    Image image;
    std::string error;
    EXPECT_FALSE(image.initWithImageData(bytesOf(png), png.size(), error));
    EXPECT_NE(error.find("not of the size its header gives"), std::string::npos) << error;
}

} // namespace
