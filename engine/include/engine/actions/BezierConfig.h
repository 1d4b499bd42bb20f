#pragma once
// The control points of a cubic curve.

#include "engine/Geometry.h"

namespace engine {

/// Two control points and the end point of a cubic Bezier that starts at the node's position.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

} // namespace engine
