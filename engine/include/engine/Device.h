#pragma once
// Device-wide switches.

namespace engine {

/// The device's sensors.
class Device {
public:
    /// Switches the tilt sensor on or off; tilt events reach listeners only while it is on (off at start).
    static void setAccelerometerEnabled(bool enabled);
    /// Whether the tilt sensor is on.
    static bool isAccelerometerEnabled();
};

} // namespace engine
