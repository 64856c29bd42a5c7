// A window of one of our own classes. One static window procedure serves
// them all: the object arrives through lpCreateParams on WM_NCCREATE and is
// kept in GWLP_USERDATA; each message goes to the object's HandleMessage
// inside the error guard.
#pragma once

#include <string>

#include "win32.h"

// What CreateWindowEx is given, in one place.
struct CreateArgs {
  const wchar_t* className = nullptr;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;  // the parent of a child, the owner of a top-level window
  int id = 0;             // the control id of a child
};

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }

  // Registers one of our window classes (once per name) with the shared
  // procedure; raises EOSError when the system refuses.
  static void RegisterWindowClass(const wchar_t* className, UINT style, HCURSOR cursor);

 protected:
  // Makes the window; raises EOSError when the system refuses.
  void Create(const CreateArgs& args);
  // Destroys the window without its messages reaching this object any more.
  void Destroy();

  // The window's own handling; the default is the system's.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};
