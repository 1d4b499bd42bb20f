#pragma once
// The host of the desktop program: alerts drawn in the game window, and a log line with a small notice on
// screen for what a phone would show outside the game (ads, store pages).

#include "HostMethods.h"

namespace morvanlit {

/// Answers the game's host calls on the desktop.
class DesktopHost : public HostActions {
public:
    void showAlert(const std::string& title, const std::string& message, const std::string& ok,
                   const std::string& cancel, int tag) override;
    void appExit() override;
    void permissionStep() override;
    void notice(const std::string& method, const std::string& detail) override;
};

} // namespace morvanlit
