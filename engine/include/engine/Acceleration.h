#pragma once
// One sample of the tilt sensor.

namespace engine {

/// Acceleration in g along the device axes, and when it was measured (seconds).
struct Acceleration {
    /// Along the device's x axis, in g.
    double x = 0.0;
    /// Along the device's y axis, in g.
    double y = 0.0;
    /// Along the device's z axis, in g.
    double z = 0.0;
    /// When the sample was taken, in seconds.
    double timestamp = 0.0;
};

} // namespace engine
