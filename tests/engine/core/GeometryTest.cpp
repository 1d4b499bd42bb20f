/*
 * Checks that rectangle tests count edges and corners as inside, and that a combined affine
 * transform can be undone by its inverse. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Rect, ContainsPointCountsEdges) {
    // Spans x 10 to 110 and y 20 to 70.
    const Rect r(10, 20, 100, 50);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{10, 20}, true},    {{110, 70}, true},    {{60, 45}, true},
                 {{9.9f, 30}, false}, {{50, 70.1f}, false}, {{111, 20}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(Rect, IntersectsRectCountsTouchingEdges) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));  // shares the right edge
    EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5))); // touches a corner
    EXPECT_TRUE(a.intersectsRect(Rect(2, 2, 2, 2)));   // inside
    EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(0, -6, 5, 5)));
}

TEST(AffineTransform, InverseUndoesConcat) {
    AffineTransform move{1, 0, 0, 1, 30, -5};
    AffineTransform turn{0, -1, 1, 0, 0, 0}; // a quarter turn clockwise
    // The argument applies first: the turn takes (3, 4) to (4, -3), then the move gives (34, -8).
    // The other order would give (-1, -33).
    const AffineTransform t = move.concat(turn);
    const Vec2 p = t.apply({3, 4});
    EXPECT_FLOAT_EQ(p.x, 34);
    EXPECT_FLOAT_EQ(p.y, -8);
    const Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
}
