#pragma once
// The service's word on a forced update; read by the start-up scene.

/// Process-wide store of the direct update check; written only by successful replies.
class MemberInfo {
public:
    /// Non-zero when the service demands the direct update check.
    static inline int IsUpdateDirect = 0;
    /// The app version the direct update check compares with.
    static inline int App_Version = 0;
};
