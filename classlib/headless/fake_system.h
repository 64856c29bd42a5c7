// A scriptable fake of the system for tests: it records every call, answers
// like Windows would (a held hotkey is refused to others, a press posts
// WM_HOTKEY to the holder) and keeps a virtual clock that only Sleep moves.
//
// Making a FakeSystem installs it as os::Sys() until it is destroyed; one at a
// time. Every operation may be called from any thread. Hooks and window
// receivers run without the fake's lock held, so they may call back into it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "os.h"

class FakeSystem : public os::System {
 public:
  // One recorded call. Its text is "name(arg,arg,...)" with no blanks and the
  // arguments in the order of the call; flags, window handles, message
  // numbers, lParams and beep types are written in lower-case hexadecimal with
  // "0x" (0 stays "0"), everything else in decimal. Out-parameters and
  // receivers are left out. Examples: "Sleep(10)", "mouse_event(0x2,0,0,0,7)",
  // "RegisterHotKey(0x1000,0,6,65)", "DefWindowProc(0x1000,0x312,0,0x710000)",
  // "GetMessageExtraInfo()".
  struct Call {
    std::string name;
    std::vector<std::int64_t> args;
    std::uint32_t hexArgs = 0;  // bit i set: args[i] is written in hexadecimal
    std::string Text() const;
  };

  // Runs on the sleeping thread after the clock has moved; sleepNumber counts
  // the fake's Sleep calls from 1.
  using SleepHook = std::function<void(int sleepNumber, std::uint32_t milliseconds)>;

  static constexpr os::WindowHandle DesktopWindow = 0x10;
  static constexpr os::WindowHandle FirstWindow = 0x1000;

  FakeSystem();
  ~FakeSystem() override;
  FakeSystem(const FakeSystem&) = delete;
  FakeSystem& operator=(const FakeSystem&) = delete;

  // The installed fake, or null.
  static FakeSystem* Current();

  // The seam.
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uintptr_t extraInfo) override;
  std::uintptr_t GetMessageExtraInfo() override;
  void Sleep(std::uint32_t milliseconds) override;
  bool QueryPerformanceCounter(std::int64_t& count) override;
  bool QueryPerformanceFrequency(std::int64_t& frequency) override;
  std::uint32_t GetTickCount() override;
  bool MessageBeep(std::uint32_t type) override;
  bool RegisterHotKey(os::WindowHandle window, int id, unsigned modifiers, unsigned vk) override;
  bool UnregisterHotKey(os::WindowHandle window, int id) override;
  os::WindowHandle GetDesktopWindow() override;
  os::WindowHandle CreateHiddenWindow(os::WindowHandle parent,
                                      os::WindowReceiver& receiver) override;
  void DestroyWindow(os::WindowHandle window) override;
  std::intptr_t DefWindowProc(os::WindowHandle window, const os::TMessage& message) override;
  void BeginPreciseTiming() override;
  void EndPreciseTiming() override;

  // The call log.
  std::vector<Call> Calls() const;
  std::vector<std::string> Trace() const;
  // Only the calls of the given names, e.g. Trace({"mouse_event", "Sleep"}).
  std::vector<std::string> Trace(const std::set<std::string>& names) const;
  int CountCalls(const std::string& name) const;
  int CountCalls(const std::function<bool(const Call&)>& predicate) const;
  void ClearCalls();

  // The clock, in microseconds since the fake was made.
  std::int64_t NowMicroseconds() const;
  // Time passes without a Sleep: work that takes long, or a sleep that
  // oversleeps (moved from a sleep hook).
  void AdvanceClock(std::int64_t microseconds);
  // Without a performance counter QueryPerformanceCounter and
  // QueryPerformanceFrequency return false; GetTickCount always works.
  void SetHasPerformanceCounter(bool has);
  void SetSleepHook(SleepHook hook);
  int SleepCount() const;

  // GetMessageExtraInfo returns `first`, then `first + step`, and so on.
  // Starts as a constant 0.
  void SetMessageExtraInfo(std::uintptr_t first, std::uintptr_t step = 0);

  // Windows.
  // While nonzero, CreateHiddenWindow raises EOSError with this code.
  void SetCreateWindowError(std::uint32_t code);
  int WindowCount() const;
  bool WindowExists(os::WindowHandle window) const;
  // The parent given when the window was made; 0 for an unknown window.
  os::WindowHandle WindowParent(os::WindowHandle window) const;

  // The system-wide hotkey table.
  // Another program takes the combination; false when it is taken already.
  bool HoldByOtherProgram(unsigned modifiers, unsigned vk);
  void ReleaseByOtherProgram(unsigned modifiers, unsigned vk);
  // Whether anybody (one of our windows or another program) holds it.
  bool IsHeld(unsigned modifiers, unsigned vk) const;
  // The window of ours that holds the combination, or 0.
  os::WindowHandle Holder(unsigned modifiers, unsigned vk) const;
  // The user presses the combination. A registration takes it: for one of our
  // windows WM_HOTKEY (wParam the id, lParam modifiers | vk << 16) is posted
  // to that window. Returns false when nobody holds it: the key then goes to
  // the focused program, which KeysToFocusedProgram lists.
  bool Press(unsigned modifiers, unsigned vk);
  std::vector<std::pair<unsigned, unsigned>> KeysToFocusedProgram() const;

  // Posted messages.
  // Delivers the posted messages to their windows' receivers on the calling
  // thread, messages posted meanwhile included; whether any was delivered.
  // Messages of a window destroyed before delivery are dropped.
  bool DispatchPosted();
  bool HasPosted() const;

  int PreciseTimingDepth() const;

 private:
  struct Window {
    os::WindowHandle parent;
    os::WindowReceiver* receiver;
  };
  struct HotKeyHolder {
    os::WindowHandle window;  // 0: another program
    int id;
  };
  struct Posted {
    os::WindowHandle window;
    os::TMessage message;
  };
  using Combination = std::pair<unsigned, unsigned>;  // modifiers, vk

  void Record(std::string name, std::vector<std::int64_t> args, std::uint32_t hexArgs = 0);

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::int64_t clockMicroseconds_ = 0;
  bool hasPerformanceCounter_ = true;
  SleepHook sleepHook_;
  int sleepCount_ = 0;
  std::uintptr_t extraInfo_ = 0;
  std::uintptr_t extraInfoStep_ = 0;
  std::uint32_t createWindowError_ = 0;
  os::WindowHandle nextWindow_ = FirstWindow;
  std::map<os::WindowHandle, Window> windows_;
  std::map<Combination, HotKeyHolder> hotKeys_;
  std::vector<Combination> keysToFocusedProgram_;
  std::deque<Posted> posted_;
  int preciseTimingDepth_ = 0;
};
