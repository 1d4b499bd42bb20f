/*
 * Draws random numbers through one replaceable source, the system's generator by default. A
 * SeededRandom repeats its sequence for the same seed.
 */
#include "engine/Random.h"

#include <stdlib.h>

namespace engine {

uint32_t SystemRandom::uniform(uint32_t n) {
    return n == 0 ? 0 : arc4random_uniform(n);
}

uint64_t SeededRandom::next() {
    // splitmix64: small, fast and good enough for game draws.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t SeededRandom::uniform(uint32_t n) {
    if (n == 0)
        return 0;
    // Rejection sampling keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t v;
    // The limit is a multiple of n, so each remainder is equally likely; for n = 10 only the top 6
    // of the 2^64 values are redrawn.
    do {
        v = next();
    } while (v >= limit);
    return static_cast<uint32_t>(v % n);
}

namespace {
std::unique_ptr<RandomSource>& current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SystemRandom>();
    return source;
}
} // namespace

RandomSource& Random::source() {
    return *current();
}

// Null brings back the system source. The old source is destroyed, so a reference from source()
// must not be kept across this call.
void Random::setSource(std::unique_ptr<RandomSource> source) {
    current() = source ? std::move(source) : std::make_unique<SystemRandom>();
}

} // namespace engine
