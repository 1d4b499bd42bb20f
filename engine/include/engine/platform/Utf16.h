#pragma once
// UTF-8 <-> UTF-16 for text that crosses into Java, where modified UTF-8 would mangle 4-byte characters.

#include <string>

namespace engine {

/// UTF-16 of UTF-8 text: characters above U+FFFF become surrogate pairs, zero bytes are kept, and each
/// malformed sequence (a step of decodeUtf8) becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
/// UTF-8 of UTF-16 text: surrogate pairs become 4-byte characters and unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const char16_t* text, size_t length);

} // namespace engine
