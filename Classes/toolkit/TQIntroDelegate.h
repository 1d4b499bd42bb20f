#pragma once
// What the host's start callback asks of the launch.

/// Implemented by the launch layer; the start callback finds it by INTRO_LAYER_TAG in the running scene.
class TQIntroDelegate {
public:
    /// The host is ready: the launch goes on with its initialisation check and the service requests.
    virtual void initStart() = 0;

protected:
    ~TQIntroDelegate() = default;
};
