#include "application_window.h"

#include <memory>

#include "application.h"
#include "guard.h"
#include "thread.h"
#include "window.h"

namespace {

constexpr const wchar_t* kClassName = L"TApplication";
// Posted by a worker whose synchronous call waits for the UI thread.
constexpr UINT kWakeMessage = WM_APP + 1;
// Posted to hand the activation on to the window the program shows.
constexpr UINT kActivateMessage = WM_APP + 2;

class ApplicationWindow final : public Window {
 public:
  ApplicationWindow() {
    RegisterWindowClass(kClassName, 0, LoadCursorW(nullptr, IDC_ARROW));
    CreateArgs args;
    args.className = kClassName;
    args.text = title_;
    args.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    args.x = GetSystemMetrics(SM_CXSCREEN) / 2;
    args.y = GetSystemMetrics(SM_CYSCREEN) / 2;
    Create(args);
  }

  void SetTitle(const std::wstring& title) {
    title_ = title;
    SetWindowTextW(Handle(), title.c_str());
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case kWakeMessage:
        Guarded([] { CheckSynchronize(); });
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
          PostMessageW(Handle(), kActivateMessage, 0, 0);
        }
        return 0;
      case kActivateMessage:
        ActivateShownWindow();
        return 0;
      case WM_CLOSE:
        // Close from the taskbar button's menu closes the main window.
        Guarded([] {
          if (Application != nullptr && Application->MainForm() != nullptr) {
            Application->MainForm()->Close();
          }
        });
        return 0;
      default:
        return Default(message, wParam, lParam);
    }
  }

 private:
  // The taskbar activates this window; the user means the one it shows.
  void ActivateShownWindow() {
    if (GetActiveWindow() != Handle() || IsIconic(Handle()))
      return;
    HWND shown = GetLastActivePopup(Handle());
    if (shown != nullptr && shown != Handle() && IsWindowVisible(shown) && IsWindowEnabled(shown)) {
      SetActiveWindow(shown);
    }
  }

  std::wstring title_;
};

std::unique_ptr<ApplicationWindow> applicationWindow;
std::wstring pendingTitle;

}  // namespace

void MakeApplicationWindow() {
  if (applicationWindow)
    return;
  applicationWindow = std::make_unique<ApplicationWindow>();
  applicationWindow->SetTitle(pendingTitle);
  HWND window = applicationWindow->Handle();
  SetWakeMainThread([window] { PostMessageW(window, kWakeMessage, 0, 0); });
}

HWND ApplicationWindowHandle() {
  return applicationWindow ? applicationWindow->Handle() : nullptr;
}

void SetApplicationWindowTitle(const std::wstring& title) {
  pendingTitle = title;
  if (applicationWindow)
    applicationWindow->SetTitle(title);
}

void ShowApplicationWindow() {
  HWND window = ApplicationWindowHandle();
  if (window != nullptr && !IsWindowVisible(window))
    ShowWindow(window, SW_SHOWNOACTIVATE);
}
