// The loading bar: at p % the left p % of its sprite is drawn, at full height.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using harness::Harness;

namespace {

TEST(ProgressTimerTest, ShowsTheLeftPartOfTheSpriteAtFullHeight) {
    harness::TempDir assets;
    Harness h(assets.path());
    ASSERT_TRUE(h.isReady());
    // Columns numbered by colour, so a squeezed image would show up as wrong colours.
    harness::writePng(assets.file("bar.png"), 40, 10, [](int x, int) { return Color4B(x * 6, 200, 0, 255); });

    Scene* scene = Scene::create();
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(100, 100);
    bar->setScaleX(2);
    scene->addChild(bar, 10);
    h.run(scene);
    EXPECT_EQ(bar->getContentSize(), Size(40, 10));

    for (float percent : {0.f, 25.f, 50.f, 100.f, 150.f}) {
        bar->setPercentage(percent);
        h.frames(1);
        const Image frame = h.screenshot();
        const int shownColumns = static_cast<int>(std::min(percent, 100.f) * 40 / 100);
        for (int column = 0; column < 40; ++column) {
            const bool shown = column < shownColumns;
            for (int row : {100, 109}) {
                // Each image column covers two design columns (scale x 2).
                const Color4B p = Harness::pixelAt(frame, Vec2(100 + column * 2 + 1.5f, row + 0.5f));
                ASSERT_EQ(p, shown ? Color4B(column * 6, 200, 0, 255) : Color4B(0, 0, 0, 255))
                    << percent << " %, column " << column << ", row " << row;
            }
        }
    }
    EXPECT_EQ(bar->getPercentage(), 100.f);
}

} // namespace
