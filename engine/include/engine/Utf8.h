#pragma once
// Reading UTF-8 text a character at a time, with one rule for the bytes that are not characters.

#include <cstddef>
#include <string_view>

namespace engine {

/// What a malformed sequence reads as.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// One step through UTF-8 text: a character, or a malformed sequence taken as one unit.
struct Utf8Sequence {
    /// The character; REPLACEMENT_CHARACTER when malformed.
    char32_t codePoint = REPLACEMENT_CHARACTER;
    /// The bytes the step takes, at least one.
    size_t length = 1;
    /// A character in its shortest form, not a surrogate, at most U+10FFFF.
    bool wellFormed = false;
    /// The text ends before all the bytes the lead byte announces: more text could still complete the step.
    bool cutOff = false;
};

/// Reads the step that starts at text[at] (at < text.size()). A lead byte announces the length of its sequence,
/// which is the lead and the continuation bytes (10xxxxxx) that follow it, up to that length. So an overlong form,
/// an encoded surrogate, a value past U+10FFFF, or a sequence cut short by a byte that does not continue it or by the
/// end of the text, is one malformed step; a byte that announces nothing (a stray continuation byte, F8 to FF) is
/// one alone. A step never takes a byte that could start a character.
Utf8Sequence decodeUtf8(std::string_view text, size_t at);

} // namespace engine
