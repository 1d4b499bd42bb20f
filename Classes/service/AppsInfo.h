#pragma once
// What the launch learned about the recommended apps; read by the main menu.

#include "engine/Vector.h"
#include "service/AppsInfoItem.h"

/// Process-wide store of the recommended apps; written only by successful replies.
class AppsInfo {
public:
    /// How many app buttons the service wants (from its own request, not the list's size).
    static inline int AppsNum = 0;
    /// The recommended apps in the service's order.
    static inline engine::Vector<AppsInfoItem*> AppsList;
};
