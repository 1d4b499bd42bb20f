#pragma once
// The edit box's text: cleaned as it comes in, then counted and cut by characters (code points), not bytes.

#include <cstddef>
#include <string>

namespace engine::ui::editText {

/// The text with malformed sequences dropped and, when singleLine, line breaks and other control characters too.
std::string sanitize(const std::string& text, bool singleLine);
/// Number of code points in valid UTF-8 text.
size_t length(const std::string& text);
/// The first count code points of valid UTF-8 text (all of it when shorter).
std::string prefix(const std::string& text, size_t count);
/// Removes the last code point of valid UTF-8 text (nothing when empty).
void popBack(std::string& text);

} // namespace engine::ui::editText
