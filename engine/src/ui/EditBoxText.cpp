/*
 * Cleans, counts and cuts UTF-8 text by whole sequences; length, prefix and popBack rely on
 * sanitize having dropped malformed bytes first.
 */
#include "EditBoxText.h"

#include "engine/Utf8.h"

namespace engine::ui::editText {

std::string sanitize(const std::string& text, bool singleLine) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8Sequence step = decodeUtf8(text, i);
        const char32_t c = step.codePoint;
        const bool control = c < 0x20 || c == 0x7F;
        if (step.wellFormed && !(control && (singleLine || (c != '\n' && c != '\t'))))
            out.append(text, i, step.length);
        i += step.length;
    }
    return out;
}

size_t length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += decodeUtf8(text, i).length)
        ++count;
    return count;
}

std::string prefix(const std::string& text, size_t count) {
    size_t i = 0;
    // Stops at the end of the text, so the largest size_t as count returns all of it.
    for (size_t seen = 0; seen < count && i < text.size(); ++seen)
        i += decodeUtf8(text, i).length;
    return text.substr(0, i);
}

void popBack(std::string& text) {
    // A character ends where the bytes before it stop continuing one.
    while (!text.empty()) {
        // In a three-byte character such as ED 95 9C, 9C and 95 match 10xxxxxx and are removed,
        // then ED is removed and ends the loop.
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80)
            return;
    }
}

} // namespace engine::ui::editText
