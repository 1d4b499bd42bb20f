#pragma once
// The host activity's static methods, answered in C++ by the desktop and headless hosts.

#include <functional>
#include <string>

namespace engine {
class NativeHostBridge;
}

namespace morvanlit {

/// What a host does when the game calls it. The defaults answer as a ready host that shows no ads.
class HostActions {
public:
    virtual ~HostActions() = default;
    /// The app's package name.
    virtual std::string packageName() { return "net.morvanlit.game"; }
    /// The installed version, as decimal text.
    virtual std::string version() { return "1"; }
    /// A member identifier (the game never asks).
    virtual std::string memberId() { return ""; }
    /// Shows a native alert; its answer must reach the game later, on the main thread, with this tag.
    virtual void showAlert(const std::string& title, const std::string& message, const std::string& ok,
                           const std::string& cancel, int tag) = 0;
    /// The app asks to be closed.
    virtual void appExit() = 0;
    /// The permission step; the host answers later with the start callback.
    virtual void permissionStep() = 0;
    /// The initialisation check.
    virtual bool initCheck() { return true; }
    /// Something the player would see or hear outside the game (ads, store pages, vibration, toasts).
    virtual void notice(const std::string& method, const std::string& detail) = 0;
};

/// Registers every host method of the host activity's class in bridge, answered by actions. Each call is
/// reported to trace first as "METHOD ARGS" (arguments quoted as texts, ints and booleans as they are).
void registerHostMethods(engine::NativeHostBridge& bridge, HostActions& actions,
                         std::function<void(const std::string&)> trace);

} // namespace morvanlit
