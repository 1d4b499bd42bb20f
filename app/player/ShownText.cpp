#include "ShownText.h"

#include <cstdio>

namespace morvanlit {

namespace {

// The length of the well-formed UTF-8 character at text[i], or 0 when the bytes there are not one.
size_t utf8Length(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned long code = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no characters either.
    const unsigned long lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
        return 0;
    return length;
}

} // namespace

std::string shownText(const std::string& text, size_t maxChars) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8Length(text, i);
        std::string piece;
        char escape[8];
        if (length == 0 || c < 0x20 || c == 0x7f) {
            if (c == '\t')
                piece = "\\t";
            else if (c == '\n')
                piece = "\\n";
            else if (c == '\r')
                piece = "\\r";
            else {
                std::snprintf(escape, sizeof escape, "\\x%02x", c);
                piece = escape;
            }
        } else if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            // U+0080 to U+009F: CSI (U+009B) among them starts an escape sequence on some terminals.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            piece = escape;
        } else {
            piece = text.substr(i, length);
        }
        const size_t width = length > 1 && piece.size() == length ? 1 : piece.size();
        if (shown + width > maxChars) {
            out += "… (" + std::to_string(text.size()) + " bytes)";
            return out;
        }
        out += piece;
        shown += width;
        i += length == 0 ? 1 : length;
    }
    return out;
}

} // namespace morvanlit
