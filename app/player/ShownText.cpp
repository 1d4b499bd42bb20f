#include "ShownText.h"

#include <cstdio>

#include "engine/Utf8.h"

namespace morvanlit {

namespace {

std::string escaped(const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

} // namespace

std::string shownText(const std::string& text, size_t maxChars) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size();) {
        const engine::Utf8Sequence step = engine::decodeUtf8(text, i);
        const char32_t c = step.codePoint;
        // What the piece shows as, and how many characters wide it is.
        std::string piece;
        size_t width = 1;
        if (!step.wellFormed) {
            for (size_t k = 0; k < step.length; ++k)
                piece += escaped("\\x%02x", static_cast<unsigned char>(text[i + k]));
            width = piece.size();
        } else if (c == '\t' || c == '\n' || c == '\r') {
            piece = c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
            width = 2;
        } else if (c < 0x20 || c == 0x7f) {
            piece = escaped("\\x%02x", static_cast<unsigned>(c));
            width = piece.size();
        } else if (c >= 0x80 && c < 0xa0) {
            // C1 controls: CSI (U+009B) among them starts an escape sequence on some terminals.
            piece = escaped("\\u%04x", static_cast<unsigned>(c));
            width = piece.size();
        } else {
            piece = text.substr(i, step.length);
        }
        if (shown + width > maxChars)
            return out + "… (" + std::to_string(text.size()) + " bytes)";
        out += piece;
        shown += width;
        i += step.length;
    }
    return out;
}

} // namespace morvanlit
