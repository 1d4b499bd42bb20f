#pragma once
// Readable widget touch stages in test failure messages.

#include <ostream>

#include "engine/ui/TouchEventType.h"

namespace engine::ui {

inline void PrintTo(TouchEventType type, std::ostream* out) {
    static const char* const names[] = {"Began", "Moved", "Ended", "Cancelled"};
    *out << names[static_cast<int>(type)];
}

} // namespace engine::ui
