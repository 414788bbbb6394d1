#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The one source of random numbers for the whole game. By default it is the
// C library's arc4random. Tests either script the values the next draws
// answer (consumed in order, then the seeded generator takes over) or seed a
// deterministic generator.
class Random {
public:
    // Uniform over all 32-bit values.
    static uint32_t next();

    // The next draws answer these values in order; afterwards draws come from
    // a generator seeded with `seedAfter`.
    static void script(const std::vector<uint32_t>& values, uint64_t seedAfter = 0);
    // A deterministic generator from now on (no scripted values left).
    static void seed(uint64_t seed);
    // Back to the C library's arc4random.
    static void useSystemRandom();
    // A seed for a fresh deterministic stream: the generator's next value
    // while the source is deterministic (scripted values stay queued), else
    // a system draw.
    static uint32_t drawSeed();
    // The generator restarts from the seed and the source becomes
    // deterministic; scripted values not yet drawn still come first.
    static void reseed(uint64_t seed);
    // Scripted values not yet drawn.
    static std::size_t scriptedLeft();
};

// Call these qualified (engine::arc4random()): the C library declares
// functions of the same names in the global namespace.
// Uniform 32-bit value from the game's random seam.
uint32_t arc4random();
// Non-negative 31-bit value from the same seam (a scripted value keeps its low 31 bits).
long lrand48();

}  // namespace engine
