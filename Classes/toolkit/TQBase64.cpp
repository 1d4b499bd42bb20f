#include "toolkit/TQBase64.h"

#include <cstring>

#include "engine/Log.h"
#include "toolkit/TQBase64Alphabet.h"

TQBase64* TQBase64::instance = nullptr;

TQBase64* TQBase64::getInstance() {
    if (!instance)
        instance = new TQBase64();
    return instance;
}

// Deleting null does nothing, so this may be called twice or before the first getInstance.
// Pointers handed out earlier are invalid afterwards.
void TQBase64::releaseInstance() {
    delete instance;
    instance = nullptr;
}

std::string TQBase64::Base64Encode(const char* text) {
    if (!text)
        return std::string();
    const size_t length = std::strlen(text);
    // Sized from the input, never from a fixed buffer: four symbols for every started group of three
    // bytes, plus the terminating zero the raw form writes.
    const size_t symbols = (length + 2) / 3 * 4;
    std::string out(symbols + 1, '\0');
    Base64Encode(reinterpret_cast<const unsigned char*>(text), static_cast<unsigned int>(length), out.data());
    out.resize(symbols);
    return out;
}

unsigned int TQBase64::Base64Encode(const unsigned char* data, unsigned int length, char* out) {
    const unsigned int bound = length * 4 / 3 + (length % 3 ? 4 : 0);
    if (!out)
        return bound;
    unsigned int i = 0;
    char* p = out;
    for (; i + 3 <= length; i += 3) {
        const unsigned int group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        *p++ = TQBase64Alphabet[(group >> 18) & 0x3F];
        *p++ = TQBase64Alphabet[(group >> 12) & 0x3F];
        *p++ = TQBase64Alphabet[(group >> 6) & 0x3F];
        *p++ = TQBase64Alphabet[group & 0x3F];
    }
    if (length - i == 1) {
        const unsigned int group = data[i] << 16;
        *p++ = TQBase64Alphabet[(group >> 18) & 0x3F];
        *p++ = TQBase64Alphabet[(group >> 12) & 0x3F];
        *p++ = '=';
        *p++ = '=';
    } else if (length - i == 2) {
        const unsigned int group = (data[i] << 16) | (data[i + 1] << 8);
        *p++ = TQBase64Alphabet[(group >> 18) & 0x3F];
        *p++ = TQBase64Alphabet[(group >> 12) & 0x3F];
        *p++ = TQBase64Alphabet[(group >> 6) & 0x3F];
        *p++ = '=';
    }
    *p = '\0';
    return bound;
}

unsigned int TQBase64::Base64Decode(const unsigned char* symbols, unsigned int length, unsigned char* out) {
    if (!out)
        return 0;
    int values[256];
    for (int& v : values)
        v = -1;
    for (int v = 0; v < 64; ++v)
        values[static_cast<unsigned char>(TQBase64Alphabet[v])] = v;

    unsigned int written = 0;
    unsigned int bits = 0;
    int pending = 0;
    for (unsigned int i = 0; i < length && symbols[i] != '='; ++i) {
        const int v = values[symbols[i]];
        if (v < 0)
            continue; // line breaks, spaces and other strays
        bits = (bits << 6) | static_cast<unsigned int>(v);
        if (++pending == 4) {
            out[written++] = static_cast<unsigned char>(bits >> 16);
            out[written++] = static_cast<unsigned char>(bits >> 8);
            out[written++] = static_cast<unsigned char>(bits);
            bits = 0;
            pending = 0;
        }
    }
    // A short last group is finished the same way whether a '=' or the end of the input closed it.
    switch (pending) {
    case 1:
        engine::log(engine::LogLevel::Error, "base64Decode: encoding incomplete: at least 2 bits missing");
        engine::log(engine::LogLevel::Error, "Base64Utils: error decoding");
        return 0;
    case 2:
        out[written++] = static_cast<unsigned char>(bits >> 4);
        break;
    case 3:
        out[written++] = static_cast<unsigned char>(bits >> 10);
        out[written++] = static_cast<unsigned char>(bits >> 2);
        break;
    default:
        break;
    }
    return written;
}
