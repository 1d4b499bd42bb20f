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

// How one step of the text shows: written out when a terminal would act on it or it is no character, else as it is.
std::string shownStep(const std::string& text, size_t at, const engine::Utf8Sequence& step) {
    const char32_t c = step.codePoint;
    if (!step.wellFormed) {
        std::string out;
        for (size_t k = 0; k < step.length; ++k)
            out += escaped("\\x%02x", static_cast<unsigned char>(text[at + k]));
        return out;
    }
    if (c == '\t')
        return "\\t";
    if (c == '\n')
        return "\\n";
    if (c == '\r')
        return "\\r";
    if (c < 0x20 || c == 0x7f)
        return escaped("\\x%02x", static_cast<unsigned>(c));
    // C1 controls: CSI (U+009B) among them starts an escape sequence on some terminals.
    if (c >= 0x80 && c < 0xa0)
        return escaped("\\u%04x", static_cast<unsigned>(c));
    return text.substr(at, step.length);
}

} // namespace

std::string shownText(const std::string& text, size_t maxChars) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size();) {
        const engine::Utf8Sequence step = engine::decodeUtf8(text, i);
        const std::string piece = shownStep(text, i, step);
        // A character is one wide, whatever its bytes; a written-out one as wide as its writing.
        const bool asItIs = piece.compare(0, std::string::npos, text, i, step.length) == 0;
        const size_t width = asItIs ? 1 : piece.size();
        if (shown + width > maxChars)
            return out + "… (" + std::to_string(text.size()) + " bytes)";
        out += piece;
        shown += width;
        i += step.length;
    }
    return out;
}

} // namespace morvanlit
