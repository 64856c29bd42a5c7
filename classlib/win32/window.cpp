/*
 * Ties each system window to the C++ object that handles its messages. CreateWindowExW carries the
 * object's address to the window procedure, which stores it with the window and looks it up for
 * later messages. Either side can end the link: Destroy cuts it before destroying the window, and
 * WM_NCDESTROY cuts it when the system takes the window down. A class must be registered before a
 * window of it is created.
 */
#include "window.h"

#include <set>

#include "guard.h"
#include "os_error.h"

void Window::RegisterWindowClass(const wchar_t* className, UINT style, HCURSOR cursor) {
  static std::set<std::wstring> registered;
  // A later call with the same name returns here, so its style and cursor have no effect.
  if (registered.count(className) != 0)
    return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = style;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = cursor;
  windowClass.lpszClassName = className;
  if (RegisterClassExW(&windowClass) == 0)
    ThrowLastError("Cannot register a window class");
  registered.insert(className);
}

Window::~Window() {
  Destroy();
}

void Window::Create(const CreateArgs& args) {
  HWND made = CreateWindowExW(args.exStyle, args.className, args.text.c_str(), args.style, args.x,
                              args.y, args.width, args.height, args.parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                              GetModuleHandleW(nullptr), this);
  if (made == nullptr)
    ThrowLastError("Cannot create a window");
  hwnd_ = made;
}

void Window::Destroy() {
  if (hwnd_ == nullptr)
    return;
  HWND window = hwnd_;
  hwnd_ = nullptr;
  // DestroyWindow sends messages before it returns; ~Window calls this when the derived part is
  // already gone, so they must find no object.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // A window made without an object (a panel, subclassed by its widget)
    // keeps the system's handling.
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (auto* self = static_cast<Window*>(create->lpCreateParams)) {
      // CreateWindowExW has not returned yet, and Default needs the handle for messages sent
      // during creation.
      self->hwnd_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, also end here.
  if (self == nullptr)
    return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // A later Destroy then returns at once instead of using a dead handle.
    self->hwnd_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  if (!Guarded([&] { result = self->HandleMessage(message, wParam, lParam); })) {
    result = DefWindowProcW(window, message, wParam, lParam);
  }
  return result;
}
