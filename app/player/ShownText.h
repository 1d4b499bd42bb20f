#pragma once
// Text the user gave (a script line, an option) as an error message shows it.

#include <cstddef>
#include <string>

namespace morvanlit {

/// The text made safe and short for one line on a terminal: control characters (C0, DEL and C1) are written as
/// escapes (\t, \x1b, \u009b), as are bytes that are not UTF-8, so nothing in it can move the cursor or clear the
/// screen; past about maxChars shown characters it is cut, never inside a character, and "… (N bytes)" says so.
std::string shownText(const std::string& text, size_t maxChars = 80);

} // namespace morvanlit
