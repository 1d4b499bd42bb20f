// The headless player's script parser on any text: it accepts or refuses with a message, never crashes, and a
// script it accepted holds only commands it knows, each from a line of the script.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<morvanlit::ScriptCommand> commands;
    std::string error;
    const bool ok = morvanlit::parseScript(in, commands, error);
    if (!ok && error.empty())
        std::abort();
    if (ok) {
        int lastLine = 0;
        for (const morvanlit::ScriptCommand& command : commands) {
            if (command.line <= lastLine ||
                static_cast<int>(command.kind) > static_cast<int>(morvanlit::ScriptCommand::Kind::Quit))
                std::abort();
            lastLine = command.line;
        }
    }
    return 0;
}
