#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source of the game: xoshiro256** seeded through splitmix64, with its own
// mapping to ranges, so a seed gives the same stream on every platform and standard library.
// The process starts as if seed(0) had been called.
class Random {
public:
    static void seed(std::uint64_t seed);

    // A value in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int range(int minInclusive, int maxExclusive);
    // A value in [minInclusive, maxInclusive]; minInclusive when maxInclusive <= minInclusive.
    static float range(float minInclusive, float maxInclusive);
    // A value in [0, 1], both ends included.
    static float value();
    // The next raw 64 bits of the stream.
    static std::uint64_t next();
    // The seed of a separate stream, named by `stream`, worked out from the seed last given (0 at start) without
    // drawing from the game's stream: ambient life (traffic, people) gets its own randomness and leaves the
    // game's draws as they were.
    static std::uint64_t streamSeed(std::uint64_t stream);
};

}  // namespace engine
