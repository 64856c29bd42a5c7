// The os seam on Windows: each call forwards to user32, kernel32 or winmm.
#include <map>
#include <memory>
#include <mutex>

#include "os.h"
#include "receiver_window.h"
#include "win32.h"

// os::System names its call after the system's; here the name is not the
// macro for DefWindowProcW.
#undef DefWindowProc

namespace {

// From the Windows 10 SDK; declared here so that the program also builds
// against older headers and starts on older systems.
constexpr int kProcessPowerThrottling = 4;
constexpr ULONG kPowerThrottlingVersion = 1;
constexpr ULONG kIgnoreTimerResolution = 0x4;

struct PowerThrottlingState {
  ULONG Version;
  ULONG ControlMask;
  ULONG StateMask;
};

using SetProcessInformationFunction = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);

// Windows 11 may ignore a background process's timer resolution request to
// save power; the clicks' timing depends on it, so opt out where the system
// knows the setting.
void KeepTimerResolution() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr)
    return;
  FARPROC found = GetProcAddress(kernel, "SetProcessInformation");
  if (found == nullptr)
    return;
  auto setProcessInformation =
      reinterpret_cast<SetProcessInformationFunction>(reinterpret_cast<void*>(found));
  PowerThrottlingState state{kPowerThrottlingVersion, kIgnoreTimerResolution, 0};
  setProcessInformation(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof(state));
}

HWND AsWindow(os::WindowHandle handle) {
  return reinterpret_cast<HWND>(handle);
}

class Win32System final : public os::System {
 public:
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uintptr_t extraInfo) override {
    ::mouse_event(flags, dx, dy, data, extraInfo);
  }

  std::uintptr_t GetMessageExtraInfo() override {
    return static_cast<std::uintptr_t>(::GetMessageExtraInfo());
  }

  void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }

  bool QueryPerformanceCounter(std::int64_t& count) override {
    LARGE_INTEGER value;
    if (!::QueryPerformanceCounter(&value))
      return false;
    count = value.QuadPart;
    return true;
  }

  bool QueryPerformanceFrequency(std::int64_t& frequency) override {
    LARGE_INTEGER value;
    if (!::QueryPerformanceFrequency(&value))
      return false;
    frequency = value.QuadPart;
    return true;
  }

  std::uint32_t GetTickCount() override { return ::GetTickCount(); }

  bool MessageBeep(std::uint32_t type) override { return ::MessageBeep(type) != FALSE; }

  bool RegisterHotKey(os::WindowHandle window, int id, unsigned modifiers, unsigned vk) override {
    return ::RegisterHotKey(AsWindow(window), id, modifiers, vk) != FALSE;
  }

  bool UnregisterHotKey(os::WindowHandle window, int id) override {
    return ::UnregisterHotKey(AsWindow(window), id) != FALSE;
  }

  os::WindowHandle GetDesktopWindow() override {
    return reinterpret_cast<os::WindowHandle>(::GetDesktopWindow());
  }

  os::WindowHandle CreateHiddenWindow(os::WindowHandle parent,
                                      os::WindowReceiver& receiver) override {
    auto window = std::make_unique<ReceiverWindow>(AsWindow(parent), receiver);
    const auto handle = reinterpret_cast<os::WindowHandle>(window->Handle());
    std::lock_guard<std::mutex> lock(windowsMutex_);
    windows_[handle] = std::move(window);
    return handle;
  }

  void DestroyWindow(os::WindowHandle window) override {
    std::unique_ptr<ReceiverWindow> destroyed;
    {
      std::lock_guard<std::mutex> lock(windowsMutex_);
      auto found = windows_.find(window);
      if (found == windows_.end())
        return;
      destroyed = std::move(found->second);
      windows_.erase(found);
    }
    // Destroyed outside the lock: the window's last messages may make more.
    destroyed.reset();
  }

  std::intptr_t DefWindowProc(os::WindowHandle window, const os::TMessage& message) override {
    return ::DefWindowProcW(AsWindow(window), message.Msg, message.WParam, message.LParam);
  }

  void BeginPreciseTiming() override {
    std::call_once(throttlingOptOut_, KeepTimerResolution);
    timeBeginPeriod(1);
  }

  void EndPreciseTiming() override { timeEndPeriod(1); }

 private:
  std::mutex windowsMutex_;
  std::map<os::WindowHandle, std::unique_ptr<ReceiverWindow>> windows_;
  std::once_flag throttlingOptOut_;
};

}  // namespace

namespace os {

System& Sys() {
  static Win32System system;
  return system;
}

}  // namespace os
