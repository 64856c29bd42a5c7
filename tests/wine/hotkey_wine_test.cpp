// TqethHotKey against the real user32: a combination that another process
// holds is refused, an injected press raises OnHotKey on the thread that made
// the component, and destroying the component frees the key for others.
//
// The same program plays the other process: "--hold <name>" registers F2 and
// keeps it until the event <name>-release is set; "--try" tries to register
// F2 and exits with 0 on success or with the system's error code.
#include <cstdio>
#include <string>
#include <thread>

#include "application.h"
#include "qethHotKey.h"

// After the class library: the macros of <windows.h> would rewrite the names
// of its constants.
#include <windows.h>

namespace {

constexpr UINT kF2 = VK_F2;
constexpr DWORD kTimeoutMs = 15000;

int failures = 0;

void Check(bool condition, const char* what) {
  std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!condition)
    ++failures;
}

std::wstring Widen(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

HANDLE NamedEvent(const std::string& name) {
  return CreateEventW(nullptr, TRUE, FALSE, Widen(name).c_str());
}

// Runs this program again with `arguments`; the process handle, or null.
HANDLE Spawn(const std::string& arguments) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + Widen(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("CreateProcess failed: %lu\n", GetLastError());
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

// The exit code of a process, or -1 when it does not end in time.
long WaitForExit(HANDLE process) {
  if (process == nullptr)
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process, kTimeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return static_cast<long>(code);
}

// What another process gets when it asks for F2 now.
long OtherProcessRegisterResult() {
  return WaitForExit(Spawn("--try"));
}

int TryMode() {
  if (!RegisterHotKey(nullptr, 1, 0, kF2))
    return static_cast<int>(GetLastError());
  UnregisterHotKey(nullptr, 1);
  return 0;
}

int HoldMode(const std::string& name) {
  if (!RegisterHotKey(nullptr, 1, 0, kF2))
    return 2;
  SetEvent(NamedEvent(name + "-held"));
  const DWORD waited = WaitForSingleObject(NamedEvent(name + "-release"), kTimeoutMs);
  UnregisterHotKey(nullptr, 1);
  return waited == WAIT_OBJECT_0 ? 0 : 3;
}

void PressF2() {
  INPUT inputs[2]{};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = kF2;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

int TestMode() {
  TApplication application;
  Application->Initialize();
  const DWORD uiThread = GetCurrentThreadId();

  // (a) Another process holds F2: the component is refused, silently.
  const std::string name = "TavimoHotKeyWineTest-" + std::to_string(GetCurrentProcessId());
  HANDLE held = NamedEvent(name + "-held");
  HANDLE release = NamedEvent(name + "-release");
  HANDLE holder = Spawn("--hold " + name);
  Check(holder != nullptr && WaitForSingleObject(held, kTimeoutMs) == WAIT_OBJECT_0,
        "the other process holds F2");

  auto* hotKey = new TqethHotKey(nullptr);
  hotKey->SetKey(kF2);
  Check(hotKey->Enabled() && !hotKey->Registered(),
        "F2 held elsewhere is refused to the component");
  SetLastError(0);
  const BOOL direct = RegisterHotKey(nullptr, 7, 0, kF2);
  Check(!direct && GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED,
        "user32 answers ERROR_HOTKEY_ALREADY_REGISTERED (1409)");

  SetEvent(release);
  Check(WaitForExit(holder) == 0, "the other process gives F2 back");

  // Writing Enabled true again asks again; now the component holds F2.
  hotKey->SetEnabled(true);
  Check(hotKey->Registered(), "the component holds F2 once it is free");
  Check(OtherProcessRegisterResult() == ERROR_HOTKEY_ALREADY_REGISTERED,
        "F2 held by the component is refused to another process (1409)");

  // (b) An injected F2, sent from another thread, raises OnHotKey on the UI
  // thread through the message loop.
  int events = 0;
  DWORD eventThread = 0;
  hotKey->SetOnHotKey([&](TComponent* Sender) {
    ++events;
    eventThread = GetCurrentThreadId();
    Check(Sender == hotKey, "Sender is the component");
  });
  std::thread(PressF2).join();
  const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
  while (events == 0 && GetTickCount64() < deadline) {
    Application->ProcessMessages();
    Sleep(5);
  }
  Check(events >= 1, "an injected F2 raises OnHotKey");
  Check(eventThread == uiThread, "OnHotKey runs on the thread that made the component");

  // Destroy gives the key back to the system.
  delete hotKey;
  Check(OtherProcessRegisterResult() == 0, "after Destroy another process gets F2");

  CloseHandle(held);
  CloseHandle(release);
  std::printf("%s\n", failures == 0 ? "PASSED" : "FAILED");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--try")
    return TryMode();
  if (mode == "--hold" && argc > 2)
    return HoldMode(argv[2]);
  return TestMode();
}
