#pragma once
// What the launch learned about the two ad overlays; read by the launch overlays.

#include "engine/Vector.h"
#include "service/AppsADSInfoItem.h"

/// Process-wide store of the ad entries; written only by successful replies.
class AppsADSInfo {
public:
    /// Entries of the full-screen overlay.
    static inline engine::Vector<AppsADSInfoItem*> ADSList;
    /// Entries of the recommended-app dialog.
    static inline engine::Vector<AppsADSInfoItem*> ADSDialogList;
};
