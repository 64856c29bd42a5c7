#include "random.h"

#include <mutex>

#include "os.h"

namespace {

std::mutex generatorLock;
std::uint64_t generatorState = 0;

// SplitMix64: small, fast, and every 64-bit output is equally likely over
// the period, so rejection sampling below stays exact.
std::uint64_t NextBits() {
  std::uint64_t z = (generatorState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Randomize() {
  std::int64_t counter = 0;
  os::System& system = os::Sys();
  RandSeed(system.QueryPerformanceCounter(counter) ? static_cast<std::uint32_t>(counter)
                                                   : system.GetTickCount());
}

void RandSeed(std::uint32_t seed) {
  std::lock_guard<std::mutex> hold(generatorLock);
  generatorState = seed;
}

std::int64_t Random(std::int64_t range) {
  if (range <= 0)
    return 0;
  const std::uint64_t span = static_cast<std::uint64_t>(range);
  // Values below 2^64 mod span would make the low results more likely.
  const std::uint64_t rejectBelow = (0 - span) % span;
  std::lock_guard<std::mutex> hold(generatorLock);
  std::uint64_t bits;
  do {
    bits = NextBits();
  } while (bits < rejectBelow);
  return static_cast<std::int64_t>(bits % span);
}
