#pragma once
// The headless player's script: one command a line, parsed up front so a bad script fails before it runs.

#include <istream>
#include <string>
#include <vector>

namespace morvanlit {

/// One script command.
struct ScriptCommand {
    enum class Kind {
        Wait,        ///< wait S
        Tap,         ///< tap X Y
        Down,        ///< down X Y
        Move,        ///< move X Y
        Up,          ///< up X Y
        Cancel,      ///< cancel
        TapImage,    ///< tapimage PATH [N]
        TapLabel,    ///< taplabel TEXT
        Type,        ///< type TEXT
        Enter,       ///< enter
        KeyBack,     ///< key back
        Tilt,        ///< tilt X Y Z
        Read,        ///< read
        UntilScene,  ///< until scene NAME [S]
        UntilTrace,  ///< until trace TEXT [S]
        AlertDone,   ///< alert done
        AlertCancel, ///< alert cancel
        HostStart,   ///< host start
        Shot,        ///< shot FILE.png
        Quit,        ///< quit
    };

    Kind kind = Kind::Wait;
    int line = 0;     ///< line number in the script, from 1
    std::string text; ///< path, label text, typed text, scene name, trace text or file name
    double x = 0, y = 0, z = 0;
    double seconds = 0; ///< wait time or time limit
    int index = 1;      ///< which match tapimage takes, from 1
};

/// Parses a whole script; on failure returns false and describes the first bad line in error (the line itself cut
/// short and with its control characters escaped, see shownText). sceneNames are the
/// scenes `until scene` may wait for (empty: any name).
bool parseScript(std::istream& in, std::vector<ScriptCommand>& out, std::string& error,
                 const std::vector<std::string>& sceneNames = {});

/// Reads and parses the script in the file at path, or in standardInput when path is "-". False with a one-line
/// message when the file cannot be read (it is missing, or a folder) or a line is refused.
bool loadScript(const std::string& path, std::istream& standardInput, std::vector<ScriptCommand>& out,
                std::string& error, const std::vector<std::string>& sceneNames = {});

/// Seconds an `until` waits by default, and the limit of `read`.
constexpr double kDefaultUntilSeconds = 120.0;
constexpr double kReadLimitSeconds = 60.0;

// What a script may ask for. Anything beyond is a typing slip that would hang the run or mean nothing, so the
// script is refused before it starts.
/// The longest `wait` and `until` limit: a day of simulated time.
constexpr double kMaxScriptSeconds = 86400.0;
/// Finger positions: the 720 x 1280 design space and a screen's width and height around it, so a script can
/// still try touches off the screen.
constexpr double kMinScriptX = -720.0, kMaxScriptX = 1440.0;
constexpr double kMinScriptY = -1280.0, kMaxScriptY = 2560.0;
/// A tilt sample's parts, in g: a phone being shaken reads a few g at most.
constexpr double kMaxTiltG = 4.0;
/// The highest N of `tapimage PATH N`.
constexpr int kMaxImageIndex = 1000;

} // namespace morvanlit
