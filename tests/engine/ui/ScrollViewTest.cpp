// The prayer list and the apps strip: a clipped list whose rows are buttons, dragged, bounced and scrolled to a
// percentage on the virtual clock.

#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"
#include "TouchEventNames.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TouchPhase.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;
using harness::HarnessTest;

namespace {

// In world units the view spans x 43 to 359 and y 117 to 561, with y growing upward. The content
// is 800 high in a view of 444, which leaves 356 units to scroll.
constexpr float kViewX = 43.f, kViewY = 117.f, kViewW = 316.f, kViewH = 444.f, kInnerH = 800.f;

/// A phone-sized vertical list with one 80-high row at its top, the way the prayer list is built.
class ScrollViewTest : public HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        const std::string rowImage = h().writableDir() + "row.png";
        // A fatal failure here ends SetUp, and the framework then skips the test body, so no test
        // runs with list or row still null. The solid red is what the pixel checks look for.
        ASSERT_TRUE(harness::writePng(rowImage, 316, 80, [](int, int) { return Color4B(255, 0, 0, 255); }));
        Scene* scene = Scene::create();
        list = ScrollView::create();
        list->setDirection(ScrollView::Direction::Vertical);
        list->setContentSize(Size(kViewW, kViewH));
        list->setPosition(kViewX, kViewY);
        list->setBounceEnabled(true);
        // The resize test depends on both calls: shrinking from 1000 to 800 has to keep the
        // content's top in place, so y goes from 444 - 1000 = -556 to -356.
        list->setInnerContainerSize(Size(kViewW, 1000.f));
        list->setInnerContainerSize(Size(kViewW, kInnerH));
        scene->addChild(list);
        row = Button::create(rowImage, rowImage, rowImage);
        row->setAnchorPoint(Vec2(0.f, 1.f));
        row->setPosition(0.f, kInnerH);
        row->addTouchEventListener([this](Ref*, TouchEventType type) { events.push_back(type); });
        list->addChild(row, 0, 0);
        h().run(scene);
    }

    /// The centre of the row on screen.
    Vec2 rowCentre() const { return row->convertToWorldSpace(Vec2(158.f, 40.f)); }
    float innerY() const { return list->getInnerContainerPosition().y; }
    // 444 - 800 = -356. Scrolling down the list raises y from there to 0, where the content's
    // bottom meets the view's bottom.
    static constexpr float kTopY = kViewH - kInnerH; // the inner container's y when scrolled to the top

    ScrollView* list = nullptr;
    Button* row = nullptr;
    std::vector<TouchEventType> events;
};

// Each case is one gesture by a single finger, given as offsets from the row's centre. The 8 unit
// move reaches the row as Moved while the 20 unit move does not, so the drag threshold has to lie
// between the two.
TEST_F(ScrollViewTest, ARowHearsATapButADragAlongTheListCancelsItAndScrolls) {
    using E = TouchEventType;
    struct Step {
        TouchPhase phase;
        Vec2 offset; // from the row's centre
    };
    struct Case {
        const char* name;
        bool listEnabled;
        std::vector<Step> path;
        std::vector<E> expected;
        float scrolled; // how far the content moved up
    };
    const Case cases[] = {
        {"tap", true, {{TouchPhase::Began, {0, 0}}, {TouchPhase::Ended, {0, 0}}}, {E::Began, E::Ended}, 0.f},
        {"a wobble under the threshold is still a tap",
         true,
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Moved, {0, 8}}, {TouchPhase::Ended, {0, 8}}},
         {E::Began, E::Moved, E::Ended},
         0.f},
        {"drag along the list",
         true,
         {{TouchPhase::Began, {0, 0}},
          {TouchPhase::Moved, {0, 20}},
          {TouchPhase::Moved, {0, 40}},
          {TouchPhase::Ended, {0, 40}}},
         {E::Began, E::Cancelled},
         40.f},
        {"sideways off the row and released there",
         true,
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Moved, {200, 0}}, {TouchPhase::Ended, {200, 0}}},
         {E::Began, E::Moved, E::Cancelled},
         0.f},
        {"a disabled list neither scrolls nor takes the row's touch",
         false,
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Moved, {0, 30}}, {TouchPhase::Ended, {0, 30}}},
         {E::Began, E::Moved, E::Ended},
         0.f},
        {"taken away by the system",
         true,
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Cancelled, {0, 0}}},
         {E::Began, E::Cancelled},
         0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so each starts by dropping the recorded events and jumping to
        // the top. The centre is read after that jump: the drag case leaves the row 40 units
        // higher, and a centre taken earlier would carry that shift into the next case.
        events.clear();
        list->scrollToPercentVertical(0.f, 0.f, false);
        list->setEnabled(c.listEnabled);
        const Vec2 centre = rowCentre();
        for (const Step& step : c.path) {
            h().runner().touch(step.phase, 0, centre + step.offset);
            h().frames(1);
        }
        EXPECT_EQ(events, c.expected);
        // The drag case ends at -356 + 40 = -316: the content follows the finger's whole path,
        // including the part that crossed the threshold.
        EXPECT_FLOAT_EQ(innerY(), kTopY + c.scrolled);
    }
}

TEST_F(ScrollViewTest, WhatTheViewClipsAwayCannotBeTouched) {
    // The row now straddles the view's bottom edge: half of it shows, half is clipped.
    row->setPosition(0.f, kInnerH - kViewH + 40.f);
    // The row's top is now at 396 in the content, so on screen it covers 117 - 356 + 316 = 77 up
    // to 157, and the view's edge at 117 cuts it in the middle. The clipped point lies at y 97,
    // the shown one at 127.
    const float rowBottom = row->convertToWorldSpace(Vec2::ZERO).y;
    ASSERT_LT(rowBottom, kViewY);
    const Vec2 clipped(200.f, (rowBottom + kViewY) / 2.f);
    const Vec2 shown(200.f, kViewY + 10.f);
    h().frames(1);
    const Image frame = h().screenshot();
    EXPECT_EQ(harness::Harness::pixelAt(frame, clipped), Color4B(0, 0, 0, 255));
    EXPECT_EQ(harness::Harness::pixelAt(frame, shown), Color4B(255, 0, 0, 255));
    h().tap(clipped);
    EXPECT_TRUE(events.empty());
    h().tap(shown);
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(ScrollViewTest, DraggedPastTheTopItStretchesAndSpringsBackOnlyWithBounce) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        list->setBounceEnabled(bounce);
        // Below the row: the list's own empty part.
        const Vec2 start(200.f, 300.f);
        // The row covers y 481 to 561 on screen, so a finger at 300 misses it. Moving down by 100
        // pulls the content below its top position: with bounce y ends between -456 and -356,
        // without it y stays at -356.
        h().down(start);
        for (float dy : {20.f, 40.f, 100.f})
            h().move(start - Vec2(0.f, dy));
        if (bounce) {
            EXPECT_LT(innerY(), kTopY);         // past its end
            EXPECT_GT(innerY(), kTopY - 100.f); // but slower than the finger
        } else {
            EXPECT_FLOAT_EQ(innerY(), kTopY);
        }
        h().up(start - Vec2(0.f, 100.f));
        h().seconds(ScrollView::kBounceBackTime + 0.05);
        EXPECT_FLOAT_EQ(innerY(), kTopY);
        EXPECT_FALSE(list->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, AResizedInnerContainerStaysTopAlignedAndNeverSmallerThanTheView) {
    // Built 1000 high, then 800: the row on top still touches the view's top edge.
    EXPECT_EQ(list->getInnerContainerSize(), Size(kViewW, kInnerH));
    EXPECT_FLOAT_EQ(innerY(), kTopY);
    EXPECT_FLOAT_EQ(row->convertToWorldSpace(Vec2(0.f, 80.f)).y, kViewY + kViewH);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.f);

    // The apps strip: 3 apps ask for 494 wide; the strip stays 720 and does not scroll.
    ScrollView* strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::Horizontal);
    strip->setContentSize(Size(720.f, 230.f));
    strip->setInnerContainerSize(Size(1000.f, 230.f));
    // Scrolled to its right end the strip stands at x = 720 - 1000 = -280, so the shrink below
    // must also bring the position back to 0, besides holding the width at 720 when 494 is asked
    // for.
    strip->scrollToPercentHorizontal(100.f, 0.f, false);
    strip->setInnerContainerSize(Size(494.f, 230.f));
    EXPECT_EQ(strip->getInnerContainerSize(), Size(720.f, 230.f));
    EXPECT_EQ(strip->getInnerContainerPosition(), Vec2::ZERO);
    strip->setInnerContainerSize(Size(0.f, 230.f));
    EXPECT_EQ(strip->getInnerContainerSize(), Size(720.f, 230.f));
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainerAndAreFoundThereByTag) {
    // The row was added to the list itself, so addChild, the tag lookup and the removal all have
    // to pass on to the inner container.
    EXPECT_EQ(row->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getChildByTag(0), row);
    EXPECT_EQ(list->getChildByTag(1000), nullptr);
    list->removeChildByTag(0);
    EXPECT_EQ(list->getChildByTag(0), nullptr);
}

TEST_F(ScrollViewTest, ScrollToPercentMapsZeroToTheTopAndHundredToTheBottom) {
    struct Case {
        ScrollView::Direction direction;
        float percent;
        Vec2 expected; // inner container position for a 316 x 444 view over 1000 x 800
    };
    // 25 percent gives -356 * 0.75 = -267, and 150 is held to 100. The horizontal cases follow one
    // that left y at 0 yet expect -356, so the direction, size and scroll calls together must
    // bring y back to the top.
    const Case cases[] = {
        {ScrollView::Direction::Vertical, 0.f, {0.f, kTopY}},
        {ScrollView::Direction::Vertical, 100.f, {0.f, 0.f}},
        {ScrollView::Direction::Vertical, 25.f, {0.f, kTopY * 0.75f}},
        {ScrollView::Direction::Vertical, 150.f, {0.f, 0.f}},
        {ScrollView::Direction::Horizontal, 0.f, {0.f, kTopY}},
        {ScrollView::Direction::Horizontal, 100.f, {kViewW - 1000.f, kTopY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        list->setDirection(c.direction);
        list->setInnerContainerSize(Size(1000.f, kInnerH));
        if (c.direction == ScrollView::Direction::Vertical)
            list->scrollToPercentVertical(c.percent, 0.f, false);
        else
            list->scrollToPercentHorizontal(c.percent, 0.f, false);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, c.expected.y);
    }
}

TEST_F(ScrollViewTest, ScrollToPercentOverTimeFollowsTheClockAndArrivesExactlyOnTime) {
    // Halfway down over 1.5 s, eased: 90 frames of 1/60 s.
    list->scrollToPercentVertical(50.f, 1.5f, true);
    h().frames(45);
    // Decelerating: past the halfway point of the way at half the time.
    EXPECT_GT(list->getScrolledPercentVertical(), 25.f);
    EXPECT_LT(list->getScrolledPercentVertical(), 50.f);
    // 89 of the 90 frames have run after this: the scroll must still be under way here and finish
    // on the next frame, neither earlier nor later.
    h().frames(44);
    EXPECT_TRUE(list->isAutoScrolling());
    EXPECT_LT(list->getScrolledPercentVertical(), 50.f);
    h().frames(1);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 50.f);
    EXPECT_FLOAT_EQ(innerY(), kTopY / 2.f);

    // And back to the top over 1 s.
    list->scrollToPercentVertical(0.f, 1.f, true);
    h().seconds(1.0);
    EXPECT_FLOAT_EQ(innerY(), kTopY);
}

} // namespace
