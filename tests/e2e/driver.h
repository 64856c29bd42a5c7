// The e2e driver: starts Tavimo.exe, finds its window and controls, reads
// and sets them through window messages and operates them with real
// keyboard and mouse input, as a user or an automation tool would.
//
// Failures to reach a window or program throw std::runtime_error with a
// message saying what was awaited; GoogleTest reports it as the test's
// failure. Waits poll a condition and end as soon as it holds.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Generous: Wine can be slow to start a program on a loaded machine.
constexpr std::chrono::milliseconds kDefaultTimeout = 20s;

// Polls `condition` every 10 ms until it holds (true) or `timeout` has
// passed (false).
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = kDefaultTimeout);

// The high-resolution counter, the same clock the click target stamps its
// events with, and its ticks per second.
long long Now();
long long CounterFrequency();
double MillisecondsBetween(long long earlier, long long later);

// The programs under test, as built (Windows paths).
std::wstring TavimoExePath();
std::wstring ClickTargetExePath();

// A program started by the test. It is ended at destruction if it still
// runs, and with the test program should that end first (a job object), so
// a failed test leaves nothing behind that holds a hotkey.
class Process {
 public:
  explicit Process(const std::wstring& exe, const std::wstring& arguments = L"");
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  bool IsRunning() const;
  // The exit code, or nothing when the program still runs after `timeout`.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);
  // Ends it at once, if it still runs, and waits until it has gone.
  void Terminate();
  // Its visible top-level windows.
  std::vector<HWND> TopLevelWindows() const;

 private:
  HANDLE job_ = nullptr;
  PROCESS_INFORMATION info_{};
};

// --- Reading windows ---------------------------------------------------

std::wstring Text(HWND window);
std::wstring ClassName(HWND window);
// Class, control id and text, for failure messages.
std::string Describe(HWND window);
std::string Narrow(const std::wstring& text);

RECT ScreenRect(HWND window);
SIZE ClientSize(HWND window);
// Left, top, right, bottom in the client area of the window's parent.
RECT RectInParent(HWND window);
POINT Centre(HWND window);
// Whether the window lies above its visible siblings at its centre, where a
// click on it would land.
bool IsUppermostAtCentre(HWND window);

bool IsEnabled(HWND window);
// Shown, with every ancestor shown too.
bool IsShown(HWND window);
// BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE of a check box or radio item.
LRESULT CheckState(HWND button);

// The descendant (child, grandchild, ...) with this control id, or nullptr.
HWND FindDescendantById(HWND root, int id);
// The direct or deeper descendant with this class and text, or nullptr.
HWND FindDescendantByText(HWND root, std::wstring_view className, std::wstring_view text);
std::vector<HWND> Descendants(HWND root);

// The window that has the keyboard focus in the thread that owns `window`.
HWND FocusedWindowOfThread(HWND window);

// --- Input, as a user gives it -------------------------------------------

enum class MouseButton { kLeft, kMiddle, kRight };

void MovePointer(POINT screen);
// Moves the pointer to `screen`, then presses and releases the button.
void ClickAt(POINT screen, MouseButton button = MouseButton::kLeft);
void Click(HWND window, MouseButton button = MouseButton::kLeft);
void PressMouseButton(MouseButton button);
void ReleaseMouseButton(MouseButton button);

void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
void PressKey(WORD virtualKey);
// Types each character as Unicode keyboard input into the focused window.
void TypeText(std::wstring_view text);

// Gives the edit a new text so that the program learns of it as of a user's
// edit: WM_SETTEXT for a one-line edit (which sends EN_CHANGE), a replaced
// selection for a multi-line one (WM_SETTEXT sends no EN_CHANGE there).
void SetEditText(HWND edit, const std::wstring& text);

// Brings the top-level window to the front and waits until it is there.
void BringToFront(HWND window);

// --- Message boxes -------------------------------------------------------

// A shown top-level window owned by `owner` (a message box or other dialog
// over it), or nullptr.
HWND FindOwnedWindow(HWND owner);
// The message of a box: the texts of its static controls, one a line.
std::wstring MessageText(HWND box);
// Clicks the box's OK button with the mouse and waits until the box has gone.
void CloseWithOk(HWND box);

// --- System-wide hotkeys -------------------------------------------------

// True when this process could register the combination, i.e. no other
// program holds it; the trial registration is released at once.
bool IsHotKeyFree(UINT virtualKey, UINT modifiers = 0);

// Holds a combination for this process, as another program would, until
// destroyed; throws if someone else holds it already.
class HeldHotKey {
 public:
  explicit HeldHotKey(UINT virtualKey, UINT modifiers = 0);
  ~HeldHotKey();
  HeldHotKey(const HeldHotKey&) = delete;
  HeldHotKey& operator=(const HeldHotKey&) = delete;

 private:
  int id_;
};

}  // namespace e2e
