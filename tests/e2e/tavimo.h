// Tavimo.exe as the e2e tests see it: one started copy, its main window,
// the controls of its layout (found by the control id that their layout
// name gives them) and its message boxes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "driver.h"

namespace e2e {

inline constexpr wchar_t kTavimoTitle[] = L"Tavimo v2.4 by Orvenn";

class Tavimo {
 public:
  // Starts a copy and waits until its main window is shown.
  Tavimo();

  Process& process() { return process_; }
  HWND Window() const { return window_; }
  // The top-level window that owns the main window and carries the title.
  HWND ApplicationWindow() const;

  // The native window of the layout component `name`; throws if there is none.
  HWND Control(std::string_view name) const;
  std::wstring Text(std::string_view name) const { return e2e::Text(Control(name)); }
  // The radio item of the group `group` that shows `caption`.
  HWND RadioItem(std::string_view group, std::wstring_view caption) const;

  // The window that has the keyboard focus in Tavimo's UI thread.
  HWND Focused() const { return FocusedWindowOfThread(window_); }
  void BringToFront() const { e2e::BringToFront(window_); }

  // An open message box owned by the main window, or nullptr.
  HWND MessageBox() const;
  // Waits for one to open; throws if none does.
  HWND WaitForMessageBox(std::chrono::milliseconds timeout = kDefaultTimeout) const;
  // The message: the texts of the box's static controls.
  static std::wstring MessageText(HWND box) { return e2e::MessageText(box); }
  // Clicks the box's OK button and waits until the box has gone.
  void CloseMessageBox(HWND box) const { CloseWithOk(box); }

  // Asks the main window to close, as its close button does.
  void Close() const;
  // Closes and returns the exit code; nothing if the program did not end.
  std::optional<DWORD> CloseAndWait(std::chrono::milliseconds timeout = kDefaultTimeout);

 private:
  HWND FindMainWindow() const;

  Process process_;
  HWND window_ = nullptr;
};

}  // namespace e2e
