// Reading UTF-8 a step at a time: characters come whole, and every malformed sequence is one step that never
// swallows a byte that could start a character.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Utf8.h"

namespace {

// The steps of the whole text, "U+XXXX" for a character, "bad N" for a malformed step of N bytes and "cut N" for
// one the end of the text cut off.
std::string steps(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const engine::Utf8Sequence step = engine::decodeUtf8(text, at);
        char word[32];
        if (step.wellFormed) {
            std::snprintf(word, sizeof word, "U+%04X", static_cast<unsigned>(step.codePoint));
        } else {
            EXPECT_EQ(step.codePoint, engine::REPLACEMENT_CHARACTER) << "a malformed step reads as U+FFFD";
            std::snprintf(word, sizeof word, "%s %zu", step.cutOff ? "cut" : "bad", step.length);
        }
        EXPECT_FALSE(step.wellFormed && step.cutOff);
        EXPECT_GE(step.length, 1u);
        if (!out.empty())
            out += ' ';
        out += word;
        at += step.length;
    }
    return out;
}

struct Case {
    const char* name;
    std::string text;
    const char* steps;
};

TEST(Utf8Decoding, WellFormedTextReadsCharacterByCharacter) {
    const Case cases[] = {
        {"ascii", "az", "U+0061 U+007A"},
        {"a zero byte is a character", std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
        {"two bytes", "\xC3\xA9", "U+00E9"},
        {"hangul", "\xEB\xAA\xA8\xEB\xA5\xB4", "U+BAA8 U+B974"},
        {"four bytes", "\xF0\x9F\x8C\x99", "U+1F319"},
        {"the shortest forms", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", "U+0080 U+0800 U+10000"},
        {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", "U+D7FF U+E000"},
        {"the last code point", "\xF4\x8F\xBF\xBF", "U+10FFFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steps(c.text), c.steps) << c.name;
}

TEST(Utf8Decoding, EachMalformedSequenceIsOneStepAndTheBytesAfterItAreReadAgain) {
    const Case cases[] = {
        {"stray continuation", "a\x80z", "U+0061 bad 1 U+007A"},
        {"strays one by one", "\x80\xBF", "bad 1 bad 1"},
        {"a continuation too many", "\xC3\xA9\xA9", "U+00E9 bad 1"},
        {"overlong in two bytes", "\xC0\xAF", "bad 2"},
        {"overlong in three", "\xE0\x80\xAF", "bad 3"},
        {"overlong in four", "\xF0\x80\x80\xAF", "bad 4"},
        {"encoded surrogates", "\xED\xA0\x80\xED\xBF\xBF", "bad 3 bad 3"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "bad 4"},
        {"a lead past F4 still announces four", "\xF7\xBF\xBF\xBF", "bad 4"},
        {"F8 to FF announce nothing", "\xF8\x88\x80\x80\x80\xFE\xFF", "bad 1 bad 1 bad 1 bad 1 bad 1 bad 1 bad 1"},
        {"cut short by a letter", "\xE3\x81\x41", "bad 2 U+0041"},
        {"a lead alone before a letter", "\xE3\x41", "bad 1 U+0041"},
        {"cut short by a character", "\xE3\xEB\xAA\xA8", "bad 1 U+BAA8"},
        {"cut short by a space", "\xF0\x9F \xC3\xA9", "bad 2 U+0020 U+00E9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steps(c.text), c.steps) << c.name;
}

// Only the end of the text leaves a step open, however far it got and even when it is already bad: typing on may
// still complete it, so its width is not final.
TEST(Utf8Decoding, OnlyTheEndOfTheTextCutsASequenceOff) {
    const Case cases[] = {
        {"three of four", "a\xF0\x9F\x8C", "U+0061 cut 3"}, {"a lead alone", "\xE3", "cut 1"},
        {"already overlong", "\xE0\x80", "cut 2"},          {"a stray at the end is whole", "a\x80", "U+0061 bad 1"},
        {"F8 at the end is whole", "\xF8", "bad 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steps(c.text), c.steps) << c.name;
}

} // namespace
