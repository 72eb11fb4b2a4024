// The seeds of the game's random source, drawn the same way by every front end: from the seed
// the run was started with, the virtual time and the number of seeds drawn before, so that a
// run replays exactly from its seed.
#pragma once

#include <cstdint>

namespace corvalund {

// The splitmix64 finaliser: every input bit reaches every output bit.
constexpr std::uint64_t mixBits(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

// The seed drawn at virtual time now (ms) after `drawn` earlier draws of a run seeded with seed.
constexpr std::uint64_t drawnSeed(std::uint64_t seed, std::int64_t now, std::uint64_t drawn) {
    return mixBits(mixBits(mixBits(seed) ^ static_cast<std::uint64_t>(now)) ^ drawn);
}

}  // namespace corvalund
