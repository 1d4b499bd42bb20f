// The package-name codec: the standard Base64 layout, our own order of symbols.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/TQBase64.h"
#include "toolkit/TQBase64Alphabet.h"

namespace {

const std::string kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// An encoder written from the textbook layout, independent of the codec, then mapped symbol by symbol
// into our alphabet: a bit-order or padding fault in the codec shows as a difference.
std::string referenceEncode(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    // Each whole group of three bytes becomes four 6-bit indexes. "net" is 0x6E 0x65 0x74, which
    // gives 27, 38, 21 and 52, so "bmV0" before the mapping.
    for (; i + 3 <= bytes.size(); i += 3) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        const auto c = static_cast<unsigned char>(bytes[i + 2]);
        out += kStandard[a >> 2];
        out += kStandard[((a & 3) << 4) | (b >> 4)];
        out += kStandard[((b & 15) << 2) | (c >> 6)];
        out += kStandard[c & 63];
    }
    // i never passes the size, so the subtraction cannot wrap. One byte left over has 8 bits for
    // two symbols, the last four of them zero: "n" gives 27 and 32, so "bg==".
    if (bytes.size() - i == 1) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        out += kStandard[a >> 2];
        out += kStandard[(a & 3) << 4];
        out += "==";
    } else if (bytes.size() - i == 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        out += kStandard[a >> 2];
        out += kStandard[((a & 3) << 4) | (b >> 4)];
        out += kStandard[(b & 15) << 2];
        out += '=';
    }
    // A symbol's place in kStandard is its 6-bit value, and that value picks the entry in our
    // alphabet. The lookup cannot miss, since every character but '=' came from kStandard.
    for (char& ch : out)
        if (ch != '=')
            ch = TQBase64Alphabet[kStandard.find(ch)];
    return out;
}

std::string decode(const std::string& symbols, unsigned int* count = nullptr) {
    // Four symbols hold at most three bytes, so this is ample. The three extra bytes also keep
    // out.data() non-null for empty input; a null output makes the decoder return 0.
    std::vector<unsigned char> out(symbols.size() + 3);
    const unsigned int n = TQBase64::getInstance()->Base64Decode(reinterpret_cast<const unsigned char*>(symbols.data()),
                                                                 static_cast<unsigned int>(symbols.size()), out.data());
    if (count)
        *count = n;
    // Cutting by the returned count, not at a terminator, keeps zero bytes that belong to the
    // data.
    return std::string(out.begin(), out.begin() + n);
}

TEST(TQBase64, AlphabetIsAnOrderOfTheStandardSymbols) {
    std::string ours(TQBase64Alphabet);
    ASSERT_EQ(ours.size(), 64u);
    EXPECT_NE(ours, kStandard) << "the order is meant to be our own";
    std::string sortedOurs = ours, sortedStandard = kStandard;
    std::sort(sortedOurs.begin(), sortedOurs.end());
    std::sort(sortedStandard.begin(), sortedStandard.end());
    // With 64 symbols on both sides, equal sorted strings mean that none is missing and none
    // occurs twice.
    EXPECT_EQ(sortedOurs, sortedStandard);
}

TEST(TQBase64, TextFormEncodesEveryLengthLikeTheReference) {
    struct Case {
        std::string input;
        size_t symbols;
        int padding;
    };
    // The symbol count is four for every started group of three: 190 bytes make 64 groups, so 256
    // symbols, and the one byte in the last group leaves two '='.
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"n", 4, 2},
        {"ne", 4, 1},
        {"net", 4, 0},
        {"net.", 8, 2},
        {"net.m", 8, 1},
        {"net.morvanlit.game", 24, 0},
        {std::string(189, 'p'), 252, 0},
        // Past the size a fixed 256-byte buffer would hold.
        {std::string(190, 'q'), 256, 2},
        {std::string(1000, 'r'), 1336, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("input of " + std::to_string(c.input.size()) + " bytes");
        const std::string encoded = TQBase64::getInstance()->Base64Encode(c.input.c_str());
        EXPECT_EQ(encoded.size(), c.symbols);
        EXPECT_EQ(encoded, referenceEncode(c.input));
        const size_t firstPad = encoded.find('=');
        // Counts from the first '=' to the end, so a '=' in the middle would make the number too
        // large.
        EXPECT_EQ(firstPad == std::string::npos ? 0 : encoded.size() - firstPad, static_cast<size_t>(c.padding))
            << "'=' only fills up the end";
    }
}

// The returned bound is not the number of symbols: one byte gives 4 symbols but returns 5. It
// leaves out the terminator too: three bytes return 4, yet 4 symbols and a zero are written.
TEST(TQBase64, RawFormReturnsItsSizeBoundAndTerminates) {
    struct Case {
        unsigned int length;
        unsigned int bound;
        size_t symbols;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 5, 4}, Case{2, 6, 4}, Case{3, 4, 4}, Case{4, 9, 8}, Case{6, 8, 8}}) {
        SCOPED_TRACE(c.length);
        const std::vector<unsigned char> data(c.length, 0xFF);
        // The 'X' filling exposes a missing terminator, because the string read back would then
        // run on past the symbols.
        std::string out(16, 'X');
        EXPECT_EQ(TQBase64::getInstance()->Base64Encode(data.data(), c.length, out.data()), c.bound);
        EXPECT_EQ(std::string(out.c_str()).size(), c.symbols);
        // A null output only asks for the bound, and nothing is written.
        EXPECT_EQ(TQBase64::getInstance()->Base64Encode(data.data(), c.length, nullptr), c.bound);
    }
}

TEST(TQBase64, DecodingGivesBackEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (size_t length : {1u, 2u, 3u, 4u, 5u, 256u}) {
        SCOPED_TRACE(length);
        const std::string input = all.substr(256 - length); // ends in 0xFF; the full length starts at 0x00
        // Room for the longest case: 256 bytes need 344 symbols and a terminator, and this gives
        // 520.
        std::vector<unsigned char> symbols(input.size() * 2 + 8);
        TQBase64::getInstance()->Base64Encode(reinterpret_cast<const unsigned char*>(input.data()),
                                              static_cast<unsigned int>(input.size()),
                                              reinterpret_cast<char*>(symbols.data()));
        EXPECT_EQ(decode(reinterpret_cast<const char*>(symbols.data())), input);
    }
}

TEST(TQBase64, DecodingSkipsStraysStopsAtPaddingAndRefusesADanglingSymbol) {
    const std::string name = "net.morvanlit.game";
    const std::string encoded = TQBase64::getInstance()->Base64Encode(name.c_str());
    std::string broken = " ";
    // The strays fall both between groups, after symbol 8, and inside one, after symbol 13.
    broken.append(encoded, 0, 8).append("\r\n").append(encoded, 8, 5).append(" \t").append(encoded, 13).append("\n");
    EXPECT_EQ(decode(broken), name);

    const std::string two = TQBase64::getInstance()->Base64Encode("ab");
    EXPECT_EQ(decode(two + TQBase64::getInstance()->Base64Encode("zzz")), "ab") << "nothing is read past '='";
    EXPECT_EQ(decode(two.substr(0, 3)), "ab") << "a short last group without '=' still counts";

    unsigned int count = 99;
    // A fifth symbol carries only 6 bits, too few for a byte. The decoder then refuses the whole
    // input, so even the complete "abc" before it is not returned.
    const std::string dangling = TQBase64::getInstance()->Base64Encode("abc") + std::string(1, TQBase64Alphabet[5]);
    EXPECT_EQ(decode(dangling, &count), "");
    EXPECT_EQ(count, 0u);

    EXPECT_EQ(TQBase64::getInstance()->Base64Decode(reinterpret_cast<const unsigned char*>(two.data()), 4, nullptr),
              0u);
}

} // namespace
