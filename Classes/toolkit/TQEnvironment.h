#pragma once
// A small stand-in for the environment: only the package name the service requests send. The full
// environment (host bridge, screen code, alerts) replaces this file.

#include <string>

/// Holder of the app's package name, until the full environment takes its place.
class TQEnvironment {
public:
    /// The process-wide environment.
    static TQEnvironment* getInstance();

    /// The app's package name ("net.morvanlit.game" unless set).
    std::string getPackageName();
    /// Replaces the package name (tests and hosts that know better).
    void setPackageName(const std::string& name);

private:
    TQEnvironment() = default;
    std::string packageName = "net.morvanlit.game";
};
