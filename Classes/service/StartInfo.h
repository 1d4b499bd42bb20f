#pragma once
// What the launch overlays should show; read by the launch overlays.

#include <string>

/// Process-wide store of the launch reply; every successful reply sets every field.
class StartInfo {
public:
    /// Show the full-screen recommended-app overlay.
    static inline bool IsShow = false;
    /// Offer the optional update.
    static inline bool IsUpdate = false;
    /// Show the recommended-app dialog.
    static inline bool IsMTShow = false;
    /// The launch notice; empty for none.
    static inline std::string NoticeText;
    /// The app version the optional update compares with.
    static inline int AppVersion = 0;
};
