/*
 * Keeps one generator state and the seed last given, both shared by the whole process and accessed
 * without locking. seed() replaces both, and the ranged draws all go through next(), so each of
 * them moves the sequence on. streamSeed() reads only the stored seed.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <array>

#include "platform/core/Registration.h"

namespace engine {
namespace {

using State = std::array<std::uint64_t, 4>;

std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State seeded(std::uint64_t seed) {
    State s{};
    // splitMix64 advances the local seed on each call, so the four words differ.
    for (auto& word : s) word = splitMix64(seed);
    return s;
}

std::uint64_t& lastSeed() {
    static std::uint64_t seed = 0;
    return seed;
}

State& state() {
    static State s = seeded(0);
    return s;
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(std::uint64_t seed) {
    lastSeed() = seed;
    state() = seeded(seed);
}

std::uint64_t Random::streamSeed(std::uint64_t stream) {
    // Both mixing calls change local copies only, so asking again for the same stream gives the
    // same seed.
    std::uint64_t x = lastSeed() ^ splitMix64(stream);
    return splitMix64(x);
}

std::uint64_t Random::next() {
    State& s = state();
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the distance between two ints can overflow an int. With a
    // span of 3 the threshold is 2^64 mod 3 = 1: a draw of 0 is rejected, and the draws left
    // divide evenly by 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the low draws that would make some results more likely than others.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = next();
    while (draw < threshold) draw = next();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    constexpr float largest24 = 16777215.0f;  // 2^24 - 1: every 24-bit draw is exact in a float
    return static_cast<float>(next() >> 40) / largest24;
}

float Random::range(float minInclusive, float maxInclusive) {
    // Written as a negation so that a NaN bound also returns minInclusive.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const float result = minInclusive + (maxInclusive - minInclusive) * value();
    return std::clamp(result, minInclusive, maxInclusive);  // rounding may step just past an end
}

RESET_STATICS(Random) { Random::seed(0); }

}  // namespace engine
