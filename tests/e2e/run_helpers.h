// What the tests of runs share: the progress text of a run, starting a run
// with F2 and waiting for its end, and making sure that the click target
// has taken every event injected so far.
#pragma once

#include <windows.h>

#include <string>

#include "click_target_client.h"
#include "driver.h"
#include "tavimo.h"

namespace e2e {

// Every run of these tests is over well within this, even on a loaded machine.
constexpr std::chrono::milliseconds kRunTimeout = 30s;

// The status of click `click` of `count`, as the status line shows it.
inline std::wstring ProgressText(int click, int count) {
  return std::to_wstring(click) + L" [" + std::to_wstring(count) + L"]";
}

// While a run is active the caption shows its countdown or progress.
inline bool RunIsShowing(const Tavimo& tavimo) {
  return Text(tavimo.Window()) != kTavimoTitle;
}

// Presses F2 as keyboard input and waits until a run shows in the caption.
inline bool StartRunWithF2(const Tavimo& tavimo) {
  PressKey(VK_F2);
  return WaitUntil([&] { return RunIsShowing(tavimo); });
}

// Waits until the caption is the title again: the run has been restored.
inline bool WaitForRunToEnd(const Tavimo& tavimo) {
  return WaitUntil([&] { return !RunIsShowing(tavimo); }, kRunTimeout);
}

// Types a key that nothing else uses into the focused target and waits until
// the target has logged it. Input reaches the target's queue in the order it
// was injected, so every click made before has then been logged too.
inline bool WaitForTargetToCatchUp(ClickTarget& target) {
  constexpr WORD kMarkerKey = VK_F8;
  const int before = target.KeyPresses(kMarkerKey);
  PressKey(kMarkerKey);
  return WaitUntil([&] { return target.KeyPresses(kMarkerKey) > before; });
}

}  // namespace e2e
