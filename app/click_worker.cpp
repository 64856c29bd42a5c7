#include "click_worker.h"

#include "os.h"
#include "random.h"
#include "run_parameters.h"
#include "sysutils.h"

namespace {

constexpr std::int64_t kSliceMicroseconds = 10000;

// Windows' default timer tick (15.6 ms) would stretch every 10 ms slice, so a
// run asks for 1 ms resolution for as long as it lasts, however it ends.
class PreciseTiming {
 public:
  PreciseTiming() { os::Sys().BeginPreciseTiming(); }
  ~PreciseTiming() { os::Sys().EndPreciseTiming(); }
  PreciseTiming(const PreciseTiming&) = delete;
  PreciseTiming& operator=(const PreciseTiming&) = delete;
};

std::string ProgressStatus(std::int32_t click) {
  return IntToStr(click) + " [" + IntToStr(clickCount) + "]";
}

std::string StopStatus(std::int32_t click) {
  return "Stopped at " + IntToStr(click);
}

}  // namespace

void TMyThread::Execute() {
  SetFreeOnTerminate(true);
  PreciseTiming timing;

  for (int c = 3; c >= 0; --c) {
    if (Terminated()) {
      StopWith("Stopped");
      return;
    }
    statusText = IntToStr(c);
    Synchronize([this] { ShowStatus(); });
    if (!hotKeyStart.load())
      os::Sys().Sleep(1000);
  }

  Synchronize([this] { PrepareRun(); });

  // The count is taken once; 64 bits so that the last click of a count of
  // 2147483647 does not overflow the loop.
  const std::int64_t clicks = clickCount;
  for (std::int64_t i = 1; i <= clicks; ++i) {
    if (!MakeClick(static_cast<std::int32_t>(i)))
      return;
  }

  Synchronize([this] { FinishRun(); });
}

bool TMyThread::MakeClick(std::int32_t i) {
  // Each click's waits go on from where the last one's ended, so that neither
  // its status step and press nor a sleep's overshoot add to the period the
  // user asked for. A click that comes more than a slice late (an interval
  // below the step's cost, a stall) starts afresh rather than in a burst.
  const std::int64_t now = os::MonotonicMicroseconds();
  if (now - due_ > kSliceMicroseconds)
    due_ = now;
  statusText = ProgressStatus(i);
  Synchronize([this] { ShowStatus(); });
  if (Terminated()) {
    StopWith(StopStatus(i));
    return false;
  }
  // Press and release follow each other with nothing between, so a stop can
  // never leave the button down.
  const std::uintptr_t pressInfo = os::Sys().GetMessageExtraInfo();
  os::Sys().mouse_event(buttonDownFlag, 0, 0, 0, pressInfo);
  const std::uintptr_t releaseInfo = os::Sys().GetMessageExtraInfo();
  os::Sys().mouse_event(buttonUpFlag, 0, 0, 0, releaseInfo);

  if (!WaitAfterClick(clickInterval, i))
    return false;

  // A period of 0 has no multiples: no pause is due and the clicks go on.
  if (autostopOn && autostopEvery != 0 && i % autostopEvery == 0) {
    if (randomPauses != 0) {
      pauseTime = intervals[Random(intervalCount)];
    } else {
      pauseTime = fixedPause;
    }
    if (!WaitAfterClick(pauseTime, i))
      return false;
  }
  return true;
}

void TMyThread::StopWith(const std::string& text) {
  statusText = text;
  Synchronize([this] { ShowStatus(); });
  Synchronize([this] { FinishRun(); });
}

bool TMyThread::WaitAfterClick(std::int32_t milliseconds, std::int32_t click) {
  const std::int32_t slices = milliseconds / 10;
  // Each slice aims at its place on the clock, so the overshoot of one sleep
  // is taken off the next.
  for (std::int32_t k = 1; k <= slices; ++k) {
    due_ += kSliceMicroseconds;
    const std::int64_t left = due_ - os::MonotonicMicroseconds();
    os::Sys().Sleep(left > 0 ? static_cast<std::uint32_t>((left + 500) / 1000) : 0);
    if (Terminated()) {
      StopWith(StopStatus(click));
      return false;
    }
  }
  return true;
}
