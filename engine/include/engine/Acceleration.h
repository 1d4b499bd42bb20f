#pragma once
// One sample of the tilt sensor.

namespace engine {

/// Acceleration in g along the device axes, and when it was measured (seconds).
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

} // namespace engine
