/*
 * Remembers whether the accelerometer is switched on; Director::reset switches it off again.
 */
#include "engine/Device.h"

namespace engine {

namespace {
bool g_accelerometerEnabled = false;
}

void Device::setAccelerometerEnabled(bool enabled) {
    g_accelerometerEnabled = enabled;
}

bool Device::isAccelerometerEnabled() {
    return g_accelerometerEnabled;
}

} // namespace engine
