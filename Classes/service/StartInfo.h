#pragma once
// What the launch overlays should show; read by the launch overlays.

#include <string>

/// Process-wide store of the launch reply, written only by replies with result 1. Each such reply overwrites
/// the notice and the version; the three flags are only ever raised, so a flag an earlier reply of this process
/// raised stays up whatever a retried launch's reply says.
class StartInfo {
public:
    /// Show the full-screen recommended-app overlay; raised when "IsShow" reads as the integer 1.
    static inline bool IsShow = false;
    /// Offer the optional update; raised only by "IsUpdate" sent as the JSON integer 1.
    static inline bool IsUpdate = false;
    /// Show the recommended-app dialog; raised only by "IsMTShow" sent as the JSON integer 1.
    static inline bool IsMTShow = false;
    /// The launch notice; empty for none, and when the reply has none.
    static inline std::string NoticeText;
    /// The app version the optional update compares with; 0 when the reply has none.
    static inline int AppVersion = 0;
};
