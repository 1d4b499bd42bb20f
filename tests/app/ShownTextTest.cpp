#include <gtest/gtest.h>

#include "ShownText.h"

using morvanlit::shownText;

// What a terminal would act on is written out; everything else, Hangul included, shows as it is.
TEST(ShownText, EscapesWhatATerminalWouldActOn) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"tap 10 20", "tap 10 20"},
        {"type 안녕하세요 ✓ 🙂", "type 안녕하세요 ✓ 🙂"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"del\x7f", "del\\x7f"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\u009b2J"},                             // C1 control, UTF-8 encoded
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},             // the first character past the C1 block
        {"latin1 \xe9t\xe9", "latin1 \\xe9t\\xe9"},   // not UTF-8
        {"cut \xed\x95", "cut \\xed\\x95"},           // a character cut short
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"}, // '/' in two bytes
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.text), c.shown) << c.shown;
}

TEST(ShownText, CutsALongTextBetweenCharacters) {
    EXPECT_EQ(shownText(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(shownText(std::string(81, 'a')), std::string(80, 'a') + "… (81 bytes)");
    EXPECT_EQ(shownText(std::string(10 << 20, 'a')), std::string(80, 'a') + "… (10485760 bytes)");

    std::string hangul;
    for (int i = 0; i < 100; ++i)
        hangul += "가";
    std::string first80;
    for (int i = 0; i < 80; ++i)
        first80 += "가";
    EXPECT_EQ(shownText(hangul), first80 + "… (300 bytes)") << "a syllable counts once and is never split";

    // An escape takes the room it is shown in, so the line stays about as long whatever it holds.
    EXPECT_EQ(shownText(std::string(30, '\x1b'), 10), "\\x1b\\x1b… (30 bytes)");
    EXPECT_EQ(shownText("ab\x1b", 5), "ab… (3 bytes)");
}
