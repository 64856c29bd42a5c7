// A plain window that logs every mouse button press and release and every
// key press it receives, each with its high-resolution counter value, so
// that an e2e test can check where injected clicks and keys landed and how
// far apart they came.
//
//   click_target.exe <log file> [left top]
//
// Each event is one line written straight to the log file (no buffering in
// between), so another process can read it at once:
//   down <left|middle|right> <counter>
//   up <left|middle|right> <counter>
//   key <virtual key> <counter>
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr wchar_t kClassName[] = L"TavimoClickTarget";
constexpr int kWidth = 400;
constexpr int kHeight = 300;

HANDLE logFile = INVALID_HANDLE_VALUE;

void LogEvent(const char* kind, const char* what) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  char line[96];
  int length = std::snprintf(line, sizeof line, "%s %s %lld\n", kind, what,
                             static_cast<long long>(now.QuadPart));
  DWORD written = 0;
  WriteFile(logFile, line, static_cast<DWORD>(length), &written, nullptr);
}

void LogKey(WPARAM virtualKey) {
  char code[16];
  std::snprintf(code, sizeof code, "%u", static_cast<unsigned>(virtualKey));
  LogEvent("key", code);
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The class has no CS_DBLCLKS, so a quick second press comes as a plain
    // press; the double-click forms are counted as presses all the same.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      LogEvent("down", "left");
      return 0;
    case WM_LBUTTONUP:
      LogEvent("up", "left");
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      LogEvent("down", "middle");
      return 0;
    case WM_MBUTTONUP:
      LogEvent("up", "middle");
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      LogEvent("down", "right");
      return 0;
    case WM_RBUTTONUP:
      LogEvent("up", "right");
      return 0;
    case WM_KEYDOWN:
      LogKey(wParam);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) {
    return 2;
  }
  logFile =
      CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (logFile == INVALID_HANDLE_VALUE) {
    return 3;
  }
  // Right of Tavimo's window (left 379, about 450 wide) unless told otherwise.
  int left = argc >= 4 ? _wtoi(argv[2]) : 860;
  int top = argc >= 4 ? _wtoi(argv[3]) : 100;

  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = TargetProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  if (RegisterClassW(&windowClass) == 0) {
    return 4;
  }
  RECT frame = {0, 0, kWidth, kHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowExW(0, kClassName, L"Click target", WS_OVERLAPPEDWINDOW, left, top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance, nullptr);
  if (window == nullptr) {
    return 5;
  }
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CloseHandle(logFile);
  LocalFree(argv);
  return 0;
}
