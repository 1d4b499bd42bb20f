#include "Utf8.h"

#include <cstdint>

namespace engine::ui::utf8 {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

/// Length of the well-formed sequence starting at text[i], or 0 when it is malformed; stores its code point.
size_t decodeAt(const std::string& text, size_t i, uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t value;
    uint32_t lowest;
    if (lead < 0x80)
        return codePoint = lead, 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(c))
            return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are not characters.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

} // namespace

std::string sanitize(const std::string& text, bool singleLine) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t codePoint = 0;
        const size_t length = decodeAt(text, i, codePoint);
        if (length == 0) {
            ++i;
            continue;
        }
        const bool control = codePoint < 0x20 || codePoint == 0x7F;
        if (!(control && (singleLine || (codePoint != '\n' && codePoint != '\t'))))
            out.append(text, i, length);
        i += length;
    }
    return out;
}

size_t length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if (!isContinuation(c))
            ++count;
    return count;
}

std::string prefix(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i])))
            continue;
        if (seen == count)
            return text.substr(0, i);
        ++seen;
    }
    return text;
}

void popBack(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!isContinuation(c))
            return;
    }
}

} // namespace engine::ui::utf8
