#include "application_window.h"

#include <memory>
#include <vector>

#include "application.h"
#include "deferred_texts.h"
#include "guard.h"
#include "thread.h"
#include "ui_wake.h"
#include "window.h"

namespace {

constexpr const wchar_t* kClassName = L"TApplication";
// Posted by a worker whose synchronous call waits for the UI thread.
constexpr UINT kWakeMessage = WM_APP + 1;
// Posted to hand the activation on to the window the program shows.
constexpr UINT kActivateMessage = WM_APP + 2;

struct OwnedSearch {
  HWND owner;
  std::vector<HWND> found;
};

BOOL CALLBACK NoteOwned(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<OwnedSearch*>(data);
  if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window)) {
    search->found.push_back(window);
  }
  return TRUE;
}

// The visible windows of this thread that `owner` owns.
std::vector<HWND> VisibleWindowsOwnedBy(HWND owner) {
  OwnedSearch search{owner, {}};
  EnumThreadWindows(GetCurrentThreadId(), NoteOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ApplicationWindow final : public Window, public DeferredText {
 public:
  explicit ApplicationWindow(const std::wstring& title) : title_(title) {
    RegisterWindowClass(kClassName, 0, LoadCursorW(nullptr, IDC_ARROW));
    CreateArgs args;
    args.className = kClassName;
    args.text = title_;
    args.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    args.x = GetSystemMetrics(SM_CXSCREEN) / 2;
    args.y = GetSystemMetrics(SM_CYSCREEN) / 2;
    Create(args);
    // The program's icon, for its taskbar button and the task switcher.
    SetIcon(ICON_BIG, SM_CXICON, SM_CYICON);
    SetIcon(ICON_SMALL, SM_CXSMICON, SM_CYSMICON);
  }

  void SetTitle(const std::wstring& title) {
    title_ = title;
    DeferText(*this);
  }

  void ShowText() override { SetWindowTextW(Handle(), title_.c_str()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case kWakeMessage:
        // Also in a loop of the system's (a message box's), so the texts
        // the calls changed are seen to here too.
        Guarded([] { CheckSynchronize(); });
        ShowDueTexts();
        return 0;
      case WM_TIMER:
        if (wParam == kFrameTimer)
          FrameTimerFired();
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
          PostMessageW(Handle(), kActivateMessage, 0, 0);
        }
        return 0;
      case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
          HideOwnedWindows();
        } else if (wParam == SIZE_RESTORED) {
          ShowOwnedWindows();
          PostMessageW(Handle(), kActivateMessage, 0, 0);
        }
        return Default(message, wParam, lParam);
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
  void SetIcon(WPARAM kind, int widthMetric, int heightMetric) {
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                             GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0);
    if (icon != nullptr)
      SendMessageW(Handle(), WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
  }

  // Windows hides the windows of a minimized owner and shows them again when
  // it is restored; Wine leaves them on the screen, so it is done here too.
  void HideOwnedWindows() {
    for (HWND window : VisibleWindowsOwnedBy(Handle())) {
      ShowWindow(window, SW_HIDE);
      hiddenByMinimize_.push_back(window);
    }
  }

  void ShowOwnedWindows() {
    for (HWND window : hiddenByMinimize_) {
      if (IsWindow(window))
        ShowWindow(window, SW_SHOWNA);
    }
    hiddenByMinimize_.clear();
  }

  // The taskbar activates this window; the user means the one it shows.
  void ActivateShownWindow() {
    if (GetActiveWindow() != Handle() || IsIconic(Handle()))
      return;
    HWND shown = GetLastActivePopup(Handle());
    if (shown == Handle() || !IsWindowVisible(shown) || !IsWindowEnabled(shown)) {
      shown = nullptr;
      for (HWND window : VisibleWindowsOwnedBy(Handle())) {
        if (IsWindowEnabled(window))
          shown = window;
      }
    }
    if (shown != nullptr)
      SetActiveWindow(shown);
  }

  std::wstring title_;
  std::vector<HWND> hiddenByMinimize_;
};

std::unique_ptr<ApplicationWindow> applicationWindow;
std::wstring pendingTitle;

}  // namespace

void MakeApplicationWindow() {
  if (applicationWindow)
    return;
  applicationWindow = std::make_unique<ApplicationWindow>(pendingTitle);
  HWND window = applicationWindow->Handle();
  SetWakeMainThread([window] {
    if (!SignalWaitingUiThread())
      PostMessageW(window, kWakeMessage, 0, 0);
  });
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
