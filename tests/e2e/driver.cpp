/*
 * Drives a program from outside, as a user would: it starts the process, finds and reads its
 * windows, and injects mouse and keyboard input. Window messages mostly go through Send, which
 * limits the wait and throws on failure, while real input goes through SendInputs into the
 * system's input stream. Since the other process reacts in its own time, effects are awaited by
 * polling with WaitUntil. Failures that would make a test meaningless are thrown as runtime_error
 * with the system's error code or a description of the window.
 */
#include "driver.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// Limits how long one message may wait, so a program that hangs fails the test instead of blocking
// it.
constexpr UINT kMessageTimeoutMs = 5000;

std::wstring FromUnixPath(const char* path) {
  // Wine maps the Unix root to drive Z:.
  std::wstring result = L"Z:";
  // "/tmp/a.exe" becomes "Z:\tmp\a.exe". Each byte becomes one wide character, and the step
  // through unsigned char prevents sign extension above 0x7F.
  for (const char* c = path; *c != '\0'; ++c) {
    result += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
  }
  return result;
}

// Reads the thread's last error, so call it before another system call can overwrite that.
std::string LastErrorText(const char* what) {
  char text[160];
  std::snprintf(text, sizeof text, "%s failed, error %lu", what, GetLastError());
  return text;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  // Zero means here that the call failed or timed out. The window's own answer comes back in
  // result, so an answer of 0 is not taken for a failure.
  if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                          &result) == 0) {
    throw std::runtime_error(LastErrorText("SendMessageTimeout") + " to " + Describe(window));
  }
  return static_cast<LRESULT>(result);
}

void SendInputs(INPUT* inputs, UINT count) {
  // SendInput returns how many events it inserted; a smaller number means that some input was
  // blocked.
  if (SendInput(count, inputs, sizeof(INPUT)) != count) {
    throw std::runtime_error(LastErrorText("SendInput"));
  }
}

DWORD MouseFlag(MouseButton button, bool down) {
  switch (button) {
    case MouseButton::kLeft:
      return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    case MouseButton::kMiddle:
      return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    case MouseButton::kRight:
      return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  }
  return 0;
}

void SendMouseButton(MouseButton button, bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MouseFlag(button, down);
  SendInputs(&input, 1);
}

// These keys share their scan codes with the numeric keypad. Without the extended flag, VK_LEFT
// would look like the keypad's 4 key.
bool IsExtendedKey(WORD virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

void SendKey(WORD virtualKey, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // Programs can read the scan code from the key message, so it is filled in beside the virtual
  // key.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags =
      (down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
  SendInputs(&input, 1);
}

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectShownWindowOfProcess(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == search->processId && IsWindowVisible(window)) {
    search->found.push_back(window);
  }
  // TRUE keeps the enumeration going, so all shown windows of the process are collected.
  return TRUE;
}

struct OwnedWindowSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindShownWindowOwnedBy(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<OwnedWindowSearch*>(context);
  if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window)) {
    search->found = window;
    // FALSE stops the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  return TRUE;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so the condition runs at least once even with a zero timeout,
    // and once more after the last sleep.
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
}

long long Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

long long CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

double MillisecondsBetween(long long earlier, long long later) {
  // With a frequency of 10,000,000 a difference of 3,000,000 counts is 300 ms.
  return static_cast<double>(later - earlier) * 1000.0 / static_cast<double>(CounterFrequency());
}

std::wstring TavimoExePath() {
  return FromUnixPath(TAVIMO_EXE);
}
std::wstring ClickTargetExePath() {
  return FromUnixPath(CLICK_TARGET_EXE);
}

// --- Process ----------------------------------------------------------

Process::Process(const std::wstring& exe, const std::wstring& arguments) {
  // The quoted path becomes the program's first argument. The arguments are appended as they are,
  // so the caller quotes them. CreateProcessW may write into this buffer, so it has to be a
  // modifiable string.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) {
    commandLine += L" " + arguments;
  }
  job_ = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  // The system ends the child when the last handle to the job closes, which also happens if the
  // test program itself dies.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job_ == nullptr ||
      !SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    throw std::runtime_error(LastErrorText("making a job object"));
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // Suspended until it is in the job, so that nothing of it runs outside.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &info_)) {
    // A constructor that throws gets no destructor call, so the job is closed by hand.
    CloseHandle(job_);
    throw std::runtime_error(LastErrorText("CreateProcess") + " for " + Narrow(exe));
  }
  AssignProcessToJobObject(job_, info_.hProcess);
  ResumeThread(info_.hThread);
  CloseHandle(info_.hThread);
  info_.hThread = nullptr;
}

Process::~Process() {
  Terminate();
  CloseHandle(info_.hProcess);
  CloseHandle(job_);
}

void Process::Terminate() {
  if (IsRunning()) {
    TerminateProcess(info_.hProcess, 1);
    // TerminateProcess returns before the process is gone. ClickTarget deletes the log right after
    // Terminate, so the end is awaited here, for 10 seconds at most.
    WaitForSingleObject(info_.hProcess, 10000);
  }
}

bool Process::IsRunning() const {
  return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(std::chrono::milliseconds timeout) {
  // A timeout gives nullopt, which keeps "still running" apart from any exit code.
  if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

std::vector<HWND> Process::TopLevelWindows() const {
  WindowSearch search{info_.dwProcessId, {}};
  EnumWindows(CollectShownWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// --- Reading windows ------------------------------------------------------

std::wstring Text(HWND window) {
  // Most texts fit the first read, one message (a benchmark times reads of
  // the status line). The text may change between asking its length and
  // reading it (a status during a run): a longer one is read into room to
  // spare, and again with more room when a read fills it.
  size_t room = 256;
  // A read that fills the buffer cannot be told from a cut one, so at most 254 characters are
  // accepted with room 256. A text of 1000 characters returns 255 at first; room then becomes
  // max(512, 1000 + 256) = 1256 and the second read fits.
  for (;;) {
    std::wstring text(room, L'\0');
    auto copied =
        static_cast<size_t>(Send(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(text.data())));
    if (copied + 1 < room) {
      text.resize(copied);
      return text;
    }
    room = std::max(room * 2, static_cast<size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0)) + 256);
  }
}

std::wstring ClassName(HWND window) {
  wchar_t name[128];
  int length = GetClassNameW(window, name, 128);
  return std::wstring(name, length > 0 ? length : 0);
}

std::string Narrow(const std::wstring& text) {
  // The first call measures and the second fills. The length is passed explicitly, so no
  // terminator is counted, and an empty text gives an empty string.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string result(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::string Describe(HWND window) {
  if (window == nullptr) {
    return "no window";
  }
  if (!IsWindow(window)) {
    return "a window that no longer exists";
  }
  wchar_t text[256] = L"";
  DWORD_PTR copied = 0;
  // Does not use Send, because Send calls Describe for its own error message and a window that
  // hangs would lead back here. A failure just leaves the text empty.
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      1000, &copied);
  char description[512];
  std::snprintf(description, sizeof description, "%s id %d \"%s\"",
                Narrow(ClassName(window)).c_str(), GetDlgCtrlID(window), Narrow(text).c_str());
  return description;
}

RECT ScreenRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

SIZE ClientSize(HWND window) {
  RECT rect = {};
  GetClientRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT RectInParent(HWND window) {
  RECT rect = ScreenRect(window);
  // A RECT is laid out as two POINTs, so both corners are converted in one call, from screen to
  // parent coordinates.
  MapWindowPoints(HWND_DESKTOP, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

POINT Centre(HWND window) {
  RECT rect = ScreenRect(window);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool IsUppermostAtCentre(HWND window) {
  HWND parent = GetParent(window);
  POINT centre = Centre(window);
  if (parent == nullptr || !ScreenToClient(parent, &centre)) {
    return false;
  }
  // Returns the topmost child at that point, so a visible sibling lying over the window makes this
  // false. The point must be in the parent's client coordinates, hence the conversion above.
  return ChildWindowFromPointEx(parent, centre, CWP_SKIPINVISIBLE) == window;
}

bool IsEnabled(HWND window) {
  return IsWindowEnabled(window) != FALSE;
}
bool IsShown(HWND window) {
  return IsWindowVisible(window) != FALSE;
}

LRESULT CheckState(HWND button) {
  return Send(button, BM_GETCHECK, 0, 0);
}

std::vector<HWND> Descendants(HWND root) {
  std::vector<HWND> found;
  // EnumChildWindows visits grandchildren too.
  EnumChildWindows(root, CollectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FindDescendantById(HWND root, int id) {
  for (HWND window : Descendants(root)) {
    if (GetDlgCtrlID(window) == id) {
      return window;
    }
  }
  return nullptr;
}

HWND FindDescendantByText(HWND root, std::wstring_view className, std::wstring_view text) {
  for (HWND window : Descendants(root)) {
    // The class is compared first, so windows of other classes are not sent a message for their
    // text.
    if (ClassName(window) == className && Text(window) == text) {
      return window;
    }
  }
  return nullptr;
}

HWND FocusedWindowOfThread(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  // GetFocus would answer just for the calling thread, so the thread that owns the window is asked
  // instead.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

// --- Input ------------------------------------------------------------------

void MovePointer(POINT screen) {
  if (!SetCursorPos(screen.x, screen.y)) {
    throw std::runtime_error(LastErrorText("SetCursorPos"));
  }
}

void PressMouseButton(MouseButton button) {
  SendMouseButton(button, true);
}
void ReleaseMouseButton(MouseButton button) {
  SendMouseButton(button, false);
}

void ClickAt(POINT screen, MouseButton button) {
  MovePointer(screen);
  PressMouseButton(button);
  ReleaseMouseButton(button);
}

void Click(HWND window, MouseButton button) {
  ClickAt(Centre(window), button);
}

void KeyDown(WORD virtualKey) {
  SendKey(virtualKey, true);
}
void KeyUp(WORD virtualKey) {
  SendKey(virtualKey, false);
}

void PressKey(WORD virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

void TypeText(std::wstring_view text) {
  for (wchar_t c : text) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the scan code field carries a UTF-16 unit, so the text does not
      // depend on the keyboard layout. A character outside the basic plane goes out as two units,
      // each pressed and released.
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInputs(inputs, 2);
  }
}

void SetEditText(HWND edit, const std::wstring& text) {
  if ((GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) == 0) {
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return;
  }
  // A multi-line edit sends no EN_CHANGE for WM_SETTEXT, so a program that watches for changes
  // would miss it. Selecting everything (0 to -1) and replacing it does notify.
  Send(edit, EM_SETSEL, 0, -1);
  Send(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void BringToFront(HWND window) {
  // The system may refuse this or carry it out later, so the outcome is judged by the foreground
  // window below.
  SetForegroundWindow(window);
  if (!WaitUntil([window] { return GetForegroundWindow() == window; })) {
    throw std::runtime_error("could not bring " + Describe(window) + " to the front; " +
                             Describe(GetForegroundWindow()) + " stays there");
  }
}

// --- Message boxes ---------------------------------------------------------

HWND FindOwnedWindow(HWND owner) {
  // The result stays null when the owner has no shown window.
  OwnedWindowSearch search{owner, nullptr};
  EnumWindows(FindShownWindowOwnedBy, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring MessageText(HWND box) {
  std::wstring message;
  for (HWND child : Descendants(box)) {
    if (ClassName(child) != L"Static") {
      continue;
    }
    std::wstring text = Text(child);
    if (!text.empty()) {
      // Texts "A" and "B" give "A\nB"; a static without text, such as one holding an icon, adds no
      // blank line.
      message += message.empty() ? text : L"\n" + text;
    }
  }
  return message;
}

void CloseWithOk(HWND box) {
  HWND ok = nullptr;
  for (HWND child : Descendants(box)) {
    // Either sign is enough, so a button with the caption OK is found even if its id is different.
    if (ClassName(child) == L"Button" && (GetDlgCtrlID(child) == IDOK || Text(child) == L"OK")) {
      ok = child;
      break;
    }
  }
  if (ok == nullptr) {
    throw std::runtime_error("the message box has no OK button");
  }
  Click(ok);
  // A box that is hidden but not destroyed counts as closed.
  if (!WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); })) {
    throw std::runtime_error("the message box stayed open after OK");
  }
}

// --- Hotkeys ------------------------------------------------------------------

namespace {
// Ids of this thread's registrations (window nullptr).
constexpr int kTrialHotKeyId = 0x7A00;
// Starts above the trial id and grows with each HeldHotKey, so several can be held at once without
// sharing an id.
int nextHeldHotKeyId = 0x7A01;
}  // namespace

bool IsHotKeyFree(UINT virtualKey, UINT modifiers) {
  // Finds out by taking the combination and giving it straight back, so the answer holds just for
  // that moment.
  if (!RegisterHotKey(nullptr, kTrialHotKeyId, modifiers, virtualKey)) {
    return false;
  }
  UnregisterHotKey(nullptr, kTrialHotKeyId);
  return true;
}

HeldHotKey::HeldHotKey(UINT virtualKey, UINT modifiers) : id_(nextHeldHotKeyId++) {
  if (!RegisterHotKey(nullptr, id_, modifiers, virtualKey)) {
    throw std::runtime_error(LastErrorText("RegisterHotKey"));
  }
}

HeldHotKey::~HeldHotKey() {
  // A registration without a window belongs to the thread that made it, so the object must be
  // destroyed on the thread that created it.
  UnregisterHotKey(nullptr, id_);
}

}  // namespace e2e
