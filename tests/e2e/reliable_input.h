// Operating Tavimo's window from outside without disturbing the clicks it
// makes at the pointer.
//
// Moving the pointer between the windows of two programs under Wine: each
// program takes the pointer motion over its own windows from the X server
// and hands it on when it next handles its events, so a program that had the
// pointer a moment ago can put it back where it was after the test has moved
// it on. Clicks that Tavimo makes at the pointer would then land on the
// wrong window.
#pragma once

#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "click_target_client.h"
#include "driver.h"

namespace e2e {

// Moves the pointer and waits until it has stayed there for a while, moving
// it again each time it was put back.
inline void MovePointerToStay(POINT point) {
  constexpr auto kSteadyFor = 100ms;
  const auto deadline = std::chrono::steady_clock::now() + kDefaultTimeout;
  MovePointer(point);
  auto steadySince = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - steadySince < kSteadyFor) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the pointer does not stay where it was moved");
    }
    std::this_thread::sleep_for(5ms);
    POINT now = {};
    GetCursorPos(&now);
    if (now.x != point.x || now.y != point.y) {
      MovePointer(point);
      steadySince = std::chrono::steady_clock::now();
    }
  }
}

// A left click in the middle of the window, once the pointer stays there.
inline void ClickSteadily(HWND window) {
  MovePointerToStay(Centre(window));
  PressMouseButton(MouseButton::kLeft);
  ReleaseMouseButton(MouseButton::kLeft);
}

// Puts the pointer back over the target, where the run's clicks must land,
// and the target in front, where keys that no hotkey takes must go.
inline void ReturnToTarget(const ClickTarget& target) {
  MovePointerToStay(Centre(target.Window()));
  target.BringToFront();
}

// Clicks a check box, radio item or push button through its own click
// message, leaving the pointer where it is.
inline void PressButton(HWND button) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) == 0) {
    throw std::runtime_error("BM_CLICK to " + Describe(button) + " was not answered");
  }
}

}  // namespace e2e
