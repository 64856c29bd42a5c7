// The seam between the program and the system: the handful of user32/kernel32
// calls the program makes, shaped like the calls themselves. The win32 backend
// forwards them to Windows; the headless backend is a fake system for tests.
#pragma once

#include <cstdint>

namespace os {

using WindowHandle = std::uintptr_t;  // an HWND's value; 0 is no window

struct TMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

constexpr std::uint32_t WM_HOTKEY = 0x0312;
constexpr std::uint32_t MB_ICONASTERISK = 0x40;

constexpr unsigned MOD_ALT = 1;
constexpr unsigned MOD_CONTROL = 2;
constexpr unsigned MOD_SHIFT = 4;

constexpr std::uint32_t MOUSEEVENTF_LEFTDOWN = 0x0002;
constexpr std::uint32_t MOUSEEVENTF_LEFTUP = 0x0004;
constexpr std::uint32_t MOUSEEVENTF_RIGHTDOWN = 0x0008;
constexpr std::uint32_t MOUSEEVENTF_RIGHTUP = 0x0010;
constexpr std::uint32_t MOUSEEVENTF_MIDDLEDOWN = 0x0020;
constexpr std::uint32_t MOUSEEVENTF_MIDDLEUP = 0x0040;

// Gets every message of a window made with System::CreateHiddenWindow, on the
// thread that made the window.
class WindowReceiver {
 public:
  virtual void ReceiveMessage(WindowHandle window, TMessage& message) = 0;

 protected:
  ~WindowReceiver() = default;
};

class System {
 public:
  virtual ~System() = default;

  virtual void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                           std::uint32_t data, std::uintptr_t extraInfo) = 0;
  virtual std::uintptr_t GetMessageExtraInfo() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  virtual bool QueryPerformanceCounter(std::int64_t& count) = 0;
  virtual bool QueryPerformanceFrequency(std::int64_t& frequency) = 0;
  virtual std::uint32_t GetTickCount() = 0;
  virtual bool MessageBeep(std::uint32_t type) = 0;

  virtual bool RegisterHotKey(WindowHandle window, int id, unsigned modifiers, unsigned vk) = 0;
  virtual bool UnregisterHotKey(WindowHandle window, int id) = 0;
  virtual WindowHandle GetDesktopWindow() = 0;

  // A hidden window owned by the calling thread whose messages go to
  // `receiver`. Throws EOSError when the system refuses to make it.
  virtual WindowHandle CreateHiddenWindow(WindowHandle parent, WindowReceiver& receiver) = 0;
  virtual void DestroyWindow(WindowHandle window) = 0;
  virtual std::intptr_t DefWindowProc(WindowHandle window, const TMessage& message) = 0;

  // 1 ms timer resolution, asked for while a run is active and given back at
  // its end; calls nest.
  virtual void BeginPreciseTiming() = 0;
  virtual void EndPreciseTiming() = 0;
};

// The process's system. The win32 backend returns Windows; the headless one
// returns the fake that a test made (making one installs it).
System& Sys();

// Microseconds on the high-resolution counter (monotonic).
std::int64_t MonotonicMicroseconds();

}  // namespace os
