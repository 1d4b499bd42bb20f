#pragma once
// What the game's test folders share beyond the engine harness: emptying the process-wide reply stores, and
// writing a host call down the way the tests compare them.

#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace game_test {

/// Puts every reply store back as a fresh process has it.
void clearReplyStores();

/// A host call as one line: the method, then its arguments joined by "|" ("JniShowAlertDialog 오류|...|0").
std::string hostCallLine(const std::string& method, const std::vector<engine::JavaValue>& args);

} // namespace game_test
