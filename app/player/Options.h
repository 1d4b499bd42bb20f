#pragma once
// Command-line options of the `morvanlit` program (desktop window or headless player).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvanlit {

/// What the command line asked for.
struct Options {
    bool headless = false;
    bool help = false;
    std::string script;                  ///< headless: the script file, "-" for standard input
    std::string serviceUrl;              ///< empty: the environment or the shipped default
    std::string dataDir;                 ///< empty: defaultDataDir()
    std::string assetsDir;               ///< empty: the Resources/ folder found for the program
    std::optional<uint64_t> randomSeed;  ///< headless: reproducible draws
    std::optional<uint32_t> randomConst; ///< headless: every draw returns this, clamped to its range
    double step = 1.0 / 60.0;            ///< headless: the clock step in seconds
};

/// Parses argv; on failure returns false with a message for the user.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

/// $XDG_DATA_HOME/morvanlit, else ~/.local/share/morvanlit.
std::string defaultDataDir();

/// The finest and the coarsest clock step --step takes, in seconds.
constexpr double kMinStep = 1e-4;
constexpr double kMaxStep = 1.0;

/// The data folder both the window and the headless player use: requested (defaultDataDir() when empty), made
/// absolute against the current directory, created when missing, ending in "/". False with a one-line message
/// when it is a file, lies below a file, or cannot be written, so no progress is ever kept only in memory.
bool prepareDataDir(const std::string& requested, std::string& dir, std::string& error);

/// The usage lines: every option, without what it does.
const char* usageText();

/// What --help prints: the usage, what each option does, the keys in the window, where the progress is saved and
/// the exit status.
std::string helpText();

} // namespace morvanlit
