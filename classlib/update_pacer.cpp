#include "update_pacer.h"

#include <algorithm>

UpdatePacer::UpdatePacer(std::int64_t periodMicroseconds) : period_(periodMicroseconds) {}

bool UpdatePacer::TakeDue(std::int64_t now) {
  if (TimeUntilDue(now) != std::optional<std::int64_t>(0))
    return false;
  waiting_ = false;
  lastShown_ = now;
  return true;
}

std::optional<std::int64_t> UpdatePacer::TimeUntilDue(std::int64_t now) const {
  if (!waiting_)
    return std::nullopt;
  if (!lastShown_)
    return 0;
  // A clock that went back (it should not) counts as a quiet spell.
  const std::int64_t since = now - *lastShown_;
  if (since < 0)
    return 0;
  return std::max<std::int64_t>(0, period_ - since);
}
