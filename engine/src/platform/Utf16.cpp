/*
 * Converts text between UTF-8 and UTF-16. Input that is not well formed does not stop the
 * conversion: each bad sequence or lone surrogate becomes U+FFFD and reading goes on after it.
 */
#include "engine/platform/Utf16.h"

namespace engine {

namespace {
constexpr char32_t replacement = 0xFFFD;

// The lead byte carries the length mark and the top bits, and each following byte carries six
// more. U+20AC becomes E2 82 AC. Callers must pass a valid code point that is not a surrogate.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t length;
        char32_t minimum;
        // The lead byte gives the sequence length, its own payload bits and the smallest value
        // that needs that length. A value below the minimum is overlong: C0 80 decodes to 0, under
        // 0x80, and is rejected.
        if (b < 0x80) {
            c = b, length = 1, minimum = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, length = 2, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, length = 3, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, length = 4, minimum = 0x10000;
        } else {
            // A stray continuation byte or a byte from F8 up can't start a character, so that one
            // byte is replaced and skipped.
            out += static_cast<char16_t>(replacement);
            ++i;
            continue;
        }
        size_t taken = 1;
        // Reading stops at the first byte that is not a continuation and leaves it for the next
        // round, so E2 82 41 gives U+FFFD and then A.
        while (taken < length && i + taken < n && (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        // Truncated, overlong, surrogate or out-of-range sequences are one unreadable character each.
        if (taken < length || c < minimum || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += static_cast<char16_t>(replacement);
        } else if (c >= 0x10000) {
            // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, whose top ten bits
            // give D83D and low ten bits DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        // A high surrogate counts only with a low one right after it. The length test comes first,
        // so the last unit never looks past the end.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half was used up with the high one; without this step it would be read again
            // as a lone surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace engine
