#include "TQHostBridge.h"

#include "TQEnvironment.h"

// Until the engine's bridge to the host's static methods is in, no host method can be found, and every call
// takes the road of a missing method: nothing happens, getters stay empty, the initialisation check says no.

bool TQHostBridge::callVoid(const char*, const char*, const std::vector<TQHostArg>&) { return false; }

bool TQHostBridge::callBool(const char*, const char*, bool&) { return false; }

bool TQHostBridge::callString(const char*, const char*, std::string&) { return false; }
