// Paces changes that may come faster than anyone can see them (the status
// line changes before every click): a change after a quiet spell is shown
// at once, and changes that follow it within one period are held and shown
// together when the period ends. Times are in microseconds.
#pragma once

#include <cstdint>
#include <optional>

class UpdatePacer {
 public:
  explicit UpdatePacer(std::int64_t periodMicroseconds);

  // Something waits to be shown.
  void Changed() { waiting_ = true; }

  // Whether what waits is to be shown at `now`; if so it counts as shown.
  bool TakeDue(std::int64_t now);
  // How long from `now` until what waits is due; nothing when nothing waits.
  std::optional<std::int64_t> TimeUntilDue(std::int64_t now) const;

 private:
  std::int64_t period_;
  bool waiting_ = false;
  std::optional<std::int64_t> lastShown_;
};
