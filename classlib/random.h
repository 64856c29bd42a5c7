// The program's one pseudo-random generator. The UI thread and the click
// worker both draw from it, so each draw is made whole under a lock.
#pragma once

#include <cstdint>

// Seeds from the low 32 bits of the high-resolution counter, or the tick count
// where there is none.
void Randomize();
void RandSeed(std::uint32_t seed);
// A whole number uniform in 0 .. range - 1; 0 when range <= 0.
// range may reach 2^32 (the width of the whole 32-bit range).
std::int64_t Random(std::int64_t range);
