#pragma once
// The control points of a cubic curve.

#include "engine/Geometry.h"

namespace engine {

/// Two control points and the end point of a cubic Bezier that starts at the node's position.
struct BezierConfig {
    /// The first control point.
    Vec2 controlPoint1;
    /// The second control point.
    Vec2 controlPoint2;
    /// Where the curve ends.
    Vec2 endPosition;
};

} // namespace engine
