/*
 * Collects changed texts and shows them together when the pacer says that a frame is due.
 * DeferText only notes the target; ShowDueTexts either shows the whole list or starts a timer for
 * the time left, and the timer leads back to ShowDueTexts.
 */
#include "deferred_texts.h"

#include <algorithm>
#include <vector>

#include "application_window.h"
#include "guard.h"
#include "os.h"
#include "update_pacer.h"
#include "win32.h"

namespace {

// About one refresh of the screen: faster changes could not be seen.
constexpr std::int64_t kFrameMicroseconds = 16000;

UpdatePacer pacer(kFrameMicroseconds);
bool timerSet = false;

// Never destroyed: the application window leaves the list when the program
// is torn down, whichever of the two goes first.
std::vector<DeferredText*>& Waiting() {
  static auto* waiting = new std::vector<DeferredText*>;
  return *waiting;
}

void SetFrameTimer(std::int64_t microseconds) {
  HWND window = ApplicationWindowHandle();
  if (timerSet || window == nullptr)
    return;
  // Rounds up, so that the timer is not set for less than the time left: 15300 microseconds become
  // 16 ms, not 15.
  const UINT milliseconds = static_cast<UINT>((microseconds + 999) / 1000);
  timerSet = SetTimer(window, kFrameTimer, std::max<UINT>(1, milliseconds), nullptr) != 0;
}

void KillFrameTimer() {
  if (!timerSet)
    return;
  KillTimer(ApplicationWindowHandle(), kFrameTimer);
  timerSet = false;
}

}  // namespace

DeferredText::~DeferredText() {
  std::vector<DeferredText*>& waiting = Waiting();
  waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
}

void DeferText(DeferredText& target) {
  std::vector<DeferredText*>& waiting = Waiting();
  if (std::find(waiting.begin(), waiting.end(), &target) == waiting.end())
    waiting.push_back(&target);
  pacer.Changed();
}

void ShowDueTexts() {
  const std::int64_t now = os::MonotonicMicroseconds();
  if (pacer.TakeDue(now)) {
    KillFrameTimer();
    std::vector<DeferredText*> due;
    // The list is emptied before the calls, so a ShowText that defers again adds to the new list
    // and does not disturb this loop.
    due.swap(Waiting());
    for (DeferredText* target : due)
      Guarded([target] { target->ShowText(); });
    return;
  }
  if (const auto left = pacer.TimeUntilDue(now))
    SetFrameTimer(*left);
}

void FrameTimerFired() {
  // A Windows timer repeats until killed; clearing it also lets ShowDueTexts set a new one.
  KillFrameTimer();
  ShowDueTexts();
}
