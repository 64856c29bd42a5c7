/*
 * Runs the click target program and turns the log it writes into events that tests can count. The
 * constructor starts the process with a fresh log path, waits for its window and then opens the
 * log. Each query goes through Events, which first reads what has been appended since the last
 * call. The handle keeps the read position, pending_ holds a line that is not complete yet, and
 * events_ keeps growing, so counts cover the target's whole life.
 */
#include "click_target_client.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace e2e {

namespace {

// The process id separates test programs running at the same time, and the counter separates
// targets within one of them.
std::wstring NewLogPath() {
  wchar_t directory[MAX_PATH];
  GetTempPathW(MAX_PATH, directory);
  static int made = 0;
  return std::wstring(directory) + L"click_target_" + std::to_wstring(GetCurrentProcessId()) +
         L"_" + std::to_wstring(++made) + L".log";
}

// The quotes keep a path with spaces together as one argument.
std::wstring TargetArguments(const std::wstring& logPath, int left, int top) {
  return L"\"" + logPath + L"\" " + std::to_wstring(left) + L" " + std::to_wstring(top);
}

bool ParseButton(const char* name, MouseButton& button) {
  if (std::strcmp(name, "left") == 0) {
    button = MouseButton::kLeft;
  } else if (std::strcmp(name, "middle") == 0) {
    button = MouseButton::kMiddle;
  } else if (std::strcmp(name, "right") == 0) {
    button = MouseButton::kRight;
  } else {
    return false;
  }
  return true;
}

TargetEvent ParseEvent(const std::string& line) {
  char kind[8] = "";
  char what[8] = "";
  long long time = 0;
  // The width 7 leaves room for the terminator in the 8-byte buffers. "down left 123" yields three
  // fields; fewer than three is an error.
  if (std::sscanf(line.c_str(), "%7s %7s %lld", kind, what, &time) != 3) {
    throw std::runtime_error("bad click target log line: " + line);
  }
  TargetEvent event{TargetEvent::Kind::kKey, MouseButton::kLeft, 0, time};
  if (std::strcmp(kind, "key") == 0) {
    event.key = static_cast<WORD>(std::atoi(what));
    return event;
  }
  // Anything but "down" becomes kUp for the moment; the check below rejects words that are
  // neither.
  event.kind = std::strcmp(kind, "down") == 0 ? TargetEvent::Kind::kDown : TargetEvent::Kind::kUp;
  if ((std::strcmp(kind, "down") != 0 && std::strcmp(kind, "up") != 0) ||
      !ParseButton(what, event.button)) {
    throw std::runtime_error("bad click target log line: " + line);
  }
  return event;
}

}  // namespace

ClickTarget::ClickTarget(int left, int top)
    : logPath_(NewLogPath()), process_(ClickTargetExePath(), TargetArguments(logPath_, left, top)) {
  if (!WaitUntil([this] {
        std::vector<HWND> windows = process_.TopLevelWindows();
        window_ = windows.empty() ? nullptr : windows.front();
        return window_ != nullptr;
      })) {
    throw std::runtime_error("the click target's window did not show");
  }
  // The target creates its log before its window, so the file exists by now. It is still open for
  // writing there, so this handle must share write access.
  log_ = CreateFileW(logPath_.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log_ == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot read the click target's log");
  }
  BringToFront();
}

ClickTarget::~ClickTarget() {
  // Ended, not closed: under Wine with no window manager a closing window
  // waits two seconds for one.
  process_.Terminate();
  if (log_ != INVALID_HANDLE_VALUE) {
    CloseHandle(log_);
  }
  // A file disappears when its last handle is closed, so this follows the end of the process and
  // the closing of log_.
  DeleteFileW(logPath_.c_str());
}

void ClickTarget::ReadNewEvents() {
  char buffer[4096];
  DWORD read = 0;
  // At the end of the file ReadFile succeeds with zero bytes, which ends the loop.
  while (ReadFile(log_, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    pending_.append(buffer, read);
  }
  size_t start = 0;
  for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
    events_.push_back(ParseEvent(pending_.substr(start, end - start)));
  }
  // Drops the parsed lines; a tail such as "down le" stays until the rest arrives.
  pending_.erase(0, start);
}

const std::vector<TargetEvent>& ClickTarget::Events() {
  ReadNewEvents();
  return events_;
}

int ClickTarget::Count(TargetEvent::Kind kind, MouseButton button) {
  int count = 0;
  for (const TargetEvent& event : Events()) {
    count += event.kind == kind && event.button == button;
  }
  return count;
}

int ClickTarget::Presses(MouseButton button) {
  return Count(TargetEvent::Kind::kDown, button);
}
int ClickTarget::Releases(MouseButton button) {
  return Count(TargetEvent::Kind::kUp, button);
}

// The target logs each WM_KEYDOWN, so the repeats of a held key count too.
int ClickTarget::KeyPresses(WORD virtualKey) {
  int count = 0;
  for (const TargetEvent& event : Events()) {
    count += event.kind == TargetEvent::Kind::kKey && event.key == virtualKey;
  }
  return count;
}

std::vector<long long> ClickTarget::PressTimes(MouseButton button) {
  std::vector<long long> times;
  for (const TargetEvent& event : Events()) {
    if (event.kind == TargetEvent::Kind::kDown && event.button == button) {
      times.push_back(event.time);
    }
  }
  return times;
}

}  // namespace e2e
