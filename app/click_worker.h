// The click worker: one per run. It counts down, clicks, waits and pauses, and
// changes the window only through its three window steps, which it has the UI
// thread run.
#pragma once

#include <cstdint>
#include <string>

#include "thread.h"

class TMyThread : public TThread {
 protected:
  void Execute() override;

 private:
  friend class TThread;
  TMyThread() = default;

  // Window steps, run on the UI thread only.
  void PrepareRun();
  void ShowStatus();
  void FinishRun();

  // Click `i`: progress, stop test, press and release, interval, pause; false
  // when it stopped the run.
  bool MakeClick(std::int32_t i);
  void StopWith(const std::string& text);
  // Waits `milliseconds` after click `click` in 10 ms slices with a stop test
  // after each; false when it stopped the run. The slices end 10 ms apart on
  // the monotonic clock, from where the last wait ended.
  bool WaitAfterClick(std::int32_t milliseconds, std::int32_t click);

  // Where the last slice of the run ended, in microseconds.
  std::int64_t due_ = 0;
};
