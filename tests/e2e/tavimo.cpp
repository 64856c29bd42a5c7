/*
 * Drives one started copy of the program from outside, through its native windows. The constructor
 * starts the process and polls until the main window turns up. Its handle stays in window_, where
 * the control lookups, the message box search and the close request begin. A control, radio item
 * or awaited box that is not found raises a runtime_error, so a test stops there with a message
 * instead of working on a null handle.
 */
#include "tavimo.h"

#include <stdexcept>

#include "control_id.h"

namespace e2e {

Tavimo::Tavimo() : process_(TavimoExePath()) {
  // The condition stores its result in window_ on each try, so a successful wait leaves the handle
  // in place.
  if (!WaitUntil([this] { return (window_ = FindMainWindow()) != nullptr; })) {
    throw std::runtime_error("Tavimo's main window did not show" +
                             std::string(process_.IsRunning() ? "" : " (the program ended)"));
  }
}

HWND Tavimo::FindMainWindow() const {
  // The application window carries the same text, so the main window is the
  // one that holds the layout's controls.
  for (HWND window : process_.TopLevelWindows()) {
    if (e2e::Text(window) == kTavimoTitle &&
        FindDescendantById(window, ControlIdForName("Button1")) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

HWND Tavimo::ApplicationWindow() const {
  return GetWindow(window_, GW_OWNER);
}

HWND Tavimo::Control(std::string_view name) const {
  HWND control = FindDescendantById(window_, ControlIdForName(name));
  if (control == nullptr) {
    throw std::runtime_error("Tavimo's window has no control " + std::string(name));
  }
  return control;
}

HWND Tavimo::RadioItem(std::string_view group, std::wstring_view caption) const {
  HWND item = FindDescendantByText(Control(group), L"Button", caption);
  if (item == nullptr) {
    throw std::runtime_error(std::string(group) + " has no item \"" +
                             Narrow(std::wstring(caption)) + "\"");
  }
  return item;
}

HWND Tavimo::MessageBox() const {
  return FindOwnedWindow(window_);
}

HWND Tavimo::WaitForMessageBox(std::chrono::milliseconds timeout) const {
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = MessageBox()) != nullptr; }, timeout)) {
    throw std::runtime_error("no message box opened over Tavimo's window");
  }
  return box;
}

void Tavimo::Close() const {
  // The request is posted, not sent, so this returns before the program has handled it;
  // CloseAndWait adds the wait for the exit.
  PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::optional<DWORD> Tavimo::CloseAndWait(std::chrono::milliseconds timeout) {
  Close();
  return process_.WaitForExit(timeout);
}

}  // namespace e2e
