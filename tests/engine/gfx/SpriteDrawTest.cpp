// What a sprite puts on screen, read back pixel by pixel from the offscreen frame.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using harness::Harness;

namespace {

const Color4B RED(255, 0, 0, 255), BLUE(0, 0, 255, 255), GREEN(0, 255, 0, 255), WHITE(255, 255, 255, 255),
    YELLOW(255, 255, 0, 255), BLACK(0, 0, 0, 255);

class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<Harness>(m_assets.path());
        ASSERT_TRUE(m_harness->isReady());
        // 40 x 40: the top 20 rows red, the bottom 20 blue.
        harness::writePng(m_assets.file("halves.png"), 40, 40, [](int, int y) { return y < 20 ? RED : BLUE; });
        // 40 x 40 in quadrants.
        harness::writePng(m_assets.file("quadrants.png"), 40, 40,
                          [](int x, int y) { return y < 20 ? (x < 20 ? RED : BLUE) : (x < 20 ? GREEN : WHITE); });
        harness::writePng(m_assets.file("dot.png"), 10, 10, [](int, int) { return YELLOW; });
    }
    void TearDown() override { m_harness.reset(); }

    /// A scene holding one sprite of image with its bottom-left corner at corner.
    Sprite* stage(const std::string& image, const Vec2& corner) {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(image);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(corner);
        scene->addChild(sprite);
        m_harness->run(scene);
        return sprite;
    }

    /// The colour of the design pixel whose bottom-left corner is (x, y).
    Color4B at(const Image& frame, int x, int y) { return Harness::pixelAt(frame, Vec2(x + 0.5f, y + 0.5f)); }

    harness::TempDir m_assets;
    std::unique_ptr<Harness> m_harness;
};

// The gauge's way of showing its bottom `value` rows: rect (0, 40 - value, 40, 40) runs past the image's
// bottom, and only the rows inside the image may show, at the top of the sprite's box.
TEST_F(SpriteDrawTest, TextureRectPastTheImageBottomShowsOnlyTheRowsInside) {
    Sprite* sprite = stage("halves.png", Vec2(100, 100));
    for (int value : {0, 1, 10, 25, 40}) {
        sprite->setTextureRect(Rect(0, 40.f - value, 40, 40));
        EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
        m_harness->frames(1);
        const Image frame = m_harness->screenshot();
        for (int row = 0; row < 40; ++row) {
            // Design row 100 + row shows rect row 39 - row, which is image row (40 - value) + 39 - row.
            const int imageRow = 40 - value + 39 - row;
            const Color4B expected = imageRow >= 40 ? BLACK : (imageRow < 20 ? RED : BLUE);
            ASSERT_EQ(at(frame, 120, 100 + row), expected) << "value " << value << ", row " << row;
        }
        EXPECT_EQ(at(frame, 120, 140), BLACK) << "value " << value;
        EXPECT_EQ(at(frame, 99, 139), BLACK) << "value " << value;
    }
}

TEST_F(SpriteDrawTest, TextureRectOffTheSidesDrawsOnlyThePartInside) {
    struct Case {
        Rect rect;
        int firstDrawnColumn; // in the sprite's box; -1: nothing drawn
        int lastDrawnColumn;
    };
    const Case cases[] = {
        {Rect(-10, 20, 40, 20), 10, 39}, // left edge outside: the box's first 10 columns stay empty
        {Rect(10, 20, 40, 20), 0, 29},   // right edge outside
        {Rect(50, 20, 40, 20), -1, -1},  // wholly outside
        {Rect(0, -30, 40, 20), -1, -1},  // wholly above the image
    };
    Sprite* sprite = stage("halves.png", Vec2(200, 300));
    for (const Case& c : cases) {
        sprite->setTextureRect(c.rect);
        m_harness->frames(1);
        const Image frame = m_harness->screenshot();
        for (int column = 0; column < 40; ++column) {
            const bool drawn = c.firstDrawnColumn >= 0 && column >= c.firstDrawnColumn && column <= c.lastDrawnColumn;
            ASSERT_EQ(at(frame, 200 + column, 310), drawn ? BLUE : BLACK)
                << "rect x " << c.rect.origin.x << " y " << c.rect.origin.y << ", column " << column;
        }
    }
}

TEST_F(SpriteDrawTest, FlipMirrorsOnlyTheSpritesOwnImage) {
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, RED, BLUE, GREEN, WHITE},
        {true, false, BLUE, RED, WHITE, GREEN},
        {false, true, GREEN, WHITE, RED, BLUE},
        {true, true, WHITE, GREEN, BLUE, RED},
    };
    Sprite* sprite = stage("quadrants.png", Vec2(300, 300));
    Sprite* child = Sprite::create("dot.png");
    child->setAnchorPoint(Vec2::ZERO);
    sprite->addChild(child);
    for (const Case& c : cases) {
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        m_harness->frames(1);
        const Image frame = m_harness->screenshot();
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        EXPECT_EQ(at(frame, 312, 332), c.topLeft);
        EXPECT_EQ(at(frame, 332, 332), c.topRight);
        EXPECT_EQ(at(frame, 312, 312), c.bottomLeft);
        EXPECT_EQ(at(frame, 332, 312), c.bottomRight);
        // The child stays at the bottom-left corner, drawn the right way round.
        EXPECT_EQ(at(frame, 305, 305), YELLOW);
        EXPECT_EQ(at(frame, 335, 305), c.bottomRight);
    }
}

TEST_F(SpriteDrawTest, SetTextureResetsTheRectAndContentSizeToTheNewImage) {
    Sprite* sprite = stage("halves.png", Vec2(100, 100));
    sprite->setTextureRect(Rect(0, 30, 40, 40));
    sprite->setTexture("dot.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));

    // A frame taken from a sprite makes a sprite showing the same part.
    sprite->setTexture("halves.png");
    sprite->setTextureRect(Rect(0, 20, 40, 20));
    Sprite* copy = Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    EXPECT_EQ(copy->getTexture(), sprite->getTexture());
    EXPECT_EQ(copy->getTextureRect(), Rect(0, 20, 40, 20));
    EXPECT_EQ(copy->getContentSize(), Size(40, 20));
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteDrawTest, TintAndOpacityModulateTheImage) {
    Sprite* sprite = stage("dot.png", Vec2(100, 100));
    sprite->setColor(Color3B(255, 0, 255)); // yellow loses its green
    m_harness->frames(1);
    EXPECT_EQ(at(m_harness->screenshot(), 105, 105), RED);

    sprite->setColor(Color3B::WHITE);
    sprite->setOpacity(0);
    m_harness->frames(1);
    EXPECT_EQ(at(m_harness->screenshot(), 105, 105), BLACK);
}

} // namespace
