#pragma once
// The headless player's script: one command a line, parsed up front so a bad script fails before it runs.

#include <istream>
#include <string>
#include <vector>

namespace morvanlit {

/// One script command.
struct ScriptCommand {
    enum class Kind {
        Wait,       ///< wait S
        Tap,        ///< tap X Y
        Down,       ///< down X Y
        Move,       ///< move X Y
        Up,         ///< up X Y
        Cancel,     ///< cancel
        TapImage,   ///< tapimage PATH [N]
        TapLabel,   ///< taplabel TEXT
        Type,       ///< type TEXT
        Enter,      ///< enter
        KeyBack,    ///< key back
        Tilt,       ///< tilt X Y Z
        Read,       ///< read
        UntilScene, ///< until scene NAME [S]
        UntilTrace, ///< until trace TEXT [S]
        AlertDone,  ///< alert done
        AlertCancel,///< alert cancel
        HostStart,  ///< host start
        Shot,       ///< shot FILE.png
        Quit,       ///< quit
    };

    Kind kind = Kind::Wait;
    int line = 0;            ///< line number in the script, from 1
    std::string text;        ///< path, label text, typed text, scene name, trace text or file name
    double x = 0, y = 0, z = 0;
    double seconds = 0;      ///< wait time or time limit
    int index = 1;           ///< which match tapimage takes, from 1
};

/// Parses a whole script; on failure returns false and describes the first bad line in error.
bool parseScript(std::istream& in, std::vector<ScriptCommand>& out, std::string& error);

/// Seconds an `until` waits by default, and the limit of `read`.
constexpr double kDefaultUntilSeconds = 120.0;
constexpr double kReadLimitSeconds = 60.0;

} // namespace morvanlit
