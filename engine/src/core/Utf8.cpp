/*
 * Decodes the UTF-8 sequence starting at a given byte, which must lie inside the text.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

Utf8Sequence decodeUtf8(std::string_view text, size_t at) {
    Utf8Sequence step;
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t announced;
    char32_t value;
    char32_t lowest;
    if (lead < 0x80) {
        step.codePoint = lead;
        step.wellFormed = true;
        return step;
    }
    // lowest is the smallest value that needs this many bytes; anything below it is an overlong
    // form.
    if ((lead & 0xE0) == 0xC0) {
        announced = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        announced = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        announced = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return step;
    }
    while (step.length < announced && at + step.length < text.size() && isContinuation(text[at + step.length])) {
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(text[at + step.length]) & 0x3F);
        ++step.length;
    }
    if (step.length < announced) {
        // True only when the text itself ran out, not when a wrong byte broke the sequence.
        step.cutOff = at + step.length == text.size();
        return step;
    }
    // C0 AF would give 0x2F, below 0x80, so it is refused, as are surrogates.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return step;
    step.codePoint = value;
    step.wellFormed = true;
    return step;
}

} // namespace engine
