// Base64 in the game's alphabet: whatever bytes go in come back out of the decoder unchanged, the text form
// agrees with the raw one, and decoding any bytes at all stays inside a buffer of the decoder's own bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "toolkit/TQBase64.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Broken inputs log a line each; a fuzzing run would drown in them.
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16)
        return 0;
    TQBase64* codec = TQBase64::getInstance();
    const unsigned int length = static_cast<unsigned int>(size);

    // Exactly the symbols and their terminating zero, so a write past them is caught.
    std::vector<char> symbols((size + 2) / 3 * 4 + 1);
    codec->Base64Encode(data, length, symbols.data());
    if (std::strlen(symbols.data()) != symbols.size() - 1)
        std::abort();
    std::vector<unsigned char> decoded(size + 1);
    const unsigned int back = codec->Base64Decode(reinterpret_cast<const unsigned char*>(symbols.data()),
                                                  static_cast<unsigned int>(symbols.size() - 1), decoded.data());
    if (back != length || std::memcmp(decoded.data(), data, size) != 0)
        std::abort();

    // The text form stops at the first zero byte and otherwise matches.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string upToZero = text.substr(0, text.find('\0'));
    std::vector<char> prefixSymbols((upToZero.size() + 2) / 3 * 4 + 1);
    codec->Base64Encode(reinterpret_cast<const unsigned char*>(upToZero.data()),
                        static_cast<unsigned int>(upToZero.size()), prefixSymbols.data());
    if (codec->Base64Encode(upToZero.c_str()) != prefixSymbols.data())
        std::abort();

    // Any bytes as symbols: at most three bytes for every four symbols, and two for a short last group.
    std::vector<unsigned char> out(size / 4 * 3 + 2);
    if (codec->Base64Decode(data, length, out.data()) > out.size())
        std::abort();
    return 0;
}
