#pragma once
// Where the game service lives: the one setting of the service client.

#include <string>

/// The base URL the game ships with: the service on this machine, port 8080, root path.
inline constexpr const char* SERVICE_BASE_URL = "http://127.0.0.1:8080/";

/// The base URL every request starts with, chosen once at start from the command line or the environment.
class ServiceSettings {
public:
    /// Name of the environment variable that overrides the shipped base URL.
    static constexpr const char* kEnvironmentVariable = "MORVANLIT_SERVICE_URL";
    /// Command-line option that overrides both ("--service-url URL" or "--service-url=URL").
    static constexpr const char* kOption = "--service-url";

    /// The base URL in use (the shipped one until something else was accepted).
    static const std::string& getBaseUrl();
    /// Uses url when it is acceptable; otherwise keeps the current one and explains why in error.
    static bool setBaseUrl(const std::string& url, std::string& error);
    /// Takes the environment variable, then the command-line option, when present; false with a message in
    /// error when a value is refused or the option has no value. Other arguments are left to the caller.
    static bool configureFromArgs(int argc, const char* const* argv, std::string& error);
    /// Takes the environment variable when it is set; false with a message in error when it is refused.
    static bool configureFromEnvironment(std::string& error);
    /// True for "http://HOST[:PORT]/[PATH/]": plain http, a host, ending in "/", no spaces or control
    /// characters, and short enough to leave room for the longest request path.
    static bool isAcceptable(const std::string& url, std::string& error);
    /// Goes back to the shipped base URL (tests).
    static void reset();

private:
    static std::string& current();
};
