#include "os.h"

namespace os {

std::int64_t MonotonicMicroseconds() {
  System& system = Sys();
  std::int64_t count = 0;
  std::int64_t frequency = 0;
  if (!system.QueryPerformanceCounter(count) || !system.QueryPerformanceFrequency(frequency) ||
      frequency <= 0) {
    // No high-resolution counter: millisecond ticks are the best there is.
    return static_cast<std::int64_t>(system.GetTickCount()) * 1000;
  }
  // Whole seconds and the remainder apart: count * 1000000 would overflow
  // after about ten days of uptime at a 10 MHz counter.
  const std::int64_t seconds = count / frequency;
  const std::int64_t remainder = count % frequency;
  return seconds * 1000000 + remainder * 1000000 / frequency;
}

}  // namespace os
