#pragma once
// Base64 in the game's own order of symbols, used to send package names to the game service.

#include <string>

/// Encodes and decodes Base64 with the alphabet of TQBase64Alphabet.h; '=' fills up the last group.
class TQBase64 {
public:
    /// The codec, created on first use.
    static TQBase64* getInstance();
    /// Deletes the codec; the next getInstance makes a new one.
    static void releaseInstance();

    /// Encodes the strlen(text) bytes of text; any length fits. A null text gives "".
    std::string Base64Encode(const char* text);
    /// Writes the symbols of data and a terminating zero to out (when out is not null); returns
    /// length * 4 / 3, plus 4 when length is not a multiple of 3 (a size bound, not the symbol count).
    unsigned int Base64Encode(const unsigned char* data, unsigned int length, char* out);
    /// Decodes length symbols into out, skipping anything that is not a symbol and stopping at the first
    /// '='; returns the bytes written, or 0 after an error or when out is null.
    unsigned int Base64Decode(const unsigned char* symbols, unsigned int length, unsigned char* out);

private:
    TQBase64() = default;
    static TQBase64* instance;
};
