// Our click target (click_target.exe) as the e2e tests see it: a window of
// another program that logs each mouse button press and release and each
// key press it receives, with the time of each.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "driver.h"

namespace e2e {

struct TargetEvent {
  enum class Kind { kDown, kUp, kKey };
  Kind kind;
  MouseButton button;  // for kDown and kUp
  WORD key;            // for kKey: the virtual key
  long long time;      // high-resolution counter, see Now()
};

class ClickTarget {
 public:
  // Starts the target with its window's top-left corner at (left, top) and
  // waits until it is shown and in front.
  explicit ClickTarget(int left = 860, int top = 100);
  ~ClickTarget();
  ClickTarget(const ClickTarget&) = delete;
  ClickTarget& operator=(const ClickTarget&) = delete;

  HWND Window() const { return window_; }
  Process& process() { return process_; }
  void BringToFront() const { e2e::BringToFront(window_); }
  // Puts the pointer over the middle of the window.
  void PointAt() const { MovePointer(Centre(window_)); }

  // Every event received so far, in order.
  const std::vector<TargetEvent>& Events();
  int Presses(MouseButton button);
  int Releases(MouseButton button);
  int KeyPresses(WORD virtualKey);
  // The times of the presses of `button`, in order.
  std::vector<long long> PressTimes(MouseButton button);

 private:
  void ReadNewEvents();
  int Count(TargetEvent::Kind kind, MouseButton button);

  std::wstring logPath_;
  Process process_;
  HWND window_ = nullptr;
  HANDLE log_ = INVALID_HANDLE_VALUE;
  std::string pending_;
  std::vector<TargetEvent> events_;
};

}  // namespace e2e
