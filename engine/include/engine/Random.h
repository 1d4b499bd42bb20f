#pragma once
// The engine's random source: the system's by default, seedable or fixed for tests and scripted play.

#include <cstdint>
#include <memory>

namespace engine {

/// Draws uniform random integers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A uniform integer from 0 to n-1; 0 when n is 0.
    virtual uint32_t uniform(uint32_t n) = 0;
};

/// The operating system's cryptographic generator (arc4random).
class SystemRandom : public RandomSource {
public:
    uint32_t uniform(uint32_t n) override;
};

/// A reproducible generator from a seed.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : m_state(seed) {}
    uint32_t uniform(uint32_t n) override;

private:
    uint64_t next();
    uint64_t m_state;
};

/// Always the same value, clamped to the range asked for.
class ConstantRandom : public RandomSource {
public:
    explicit ConstantRandom(uint32_t value) : m_value(value) {}
    uint32_t uniform(uint32_t n) override { return n == 0 ? 0 : (m_value < n ? m_value : n - 1); }

private:
    uint32_t m_value;
};

/// The process-wide random source (main thread).
class Random {
public:
    /// The current source (a SystemRandom until one is set).
    static RandomSource& source();
    /// Replaces the source; null restores the system source.
    static void setSource(std::unique_ptr<RandomSource> source);
    /// A uniform integer from 0 to n-1 drawn from the current source; 0 when n is 0.
    static uint32_t uniform(uint32_t n) { return source().uniform(n); }
};

} // namespace engine
