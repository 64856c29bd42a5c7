#include "unix_side.h"

#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// The whole content of a file; /proc files report no size, so read to the end.
std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return {};
  }
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  CloseHandle(file);
  return content;
}

std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

std::string EnvironmentVariable(const wchar_t* name) {
  wchar_t value[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? Narrow(std::wstring(value, length)) : std::string();
}

bool EndsWithFileName(const std::string& commandLine, const std::string& exeName) {
  // The command line is the Windows path of the program, then NUL-separated
  // arguments; Wine pads the first with blanks.
  std::string first = commandLine.substr(0, commandLine.find('\0'));
  first.erase(first.find_last_not_of(' ') + 1);
  const size_t slash = first.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? first : first.substr(slash + 1);
  return _stricmp(name.c_str(), exeName.c_str()) == 0;
}

}  // namespace

std::wstring WinePath(const std::string& linuxPath) {
  std::wstring path = L"Z:";
  for (char c : linuxPath) {
    path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return path;
}

std::optional<int> LinuxProcessOf(const std::wstring& exeName) {
  // Each Wine prefix has its own programs: match the prefix as well as the name.
  const std::string prefix = "WINEPREFIX=" + EnvironmentVariable(L"WINEPREFIX") + '\0';
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::optional<int> found;
  do {
    const int pid = _wtoi(entry.cFileName);
    if (pid <= 0) {
      continue;
    }
    const std::wstring directory = L"Z:\\proc\\" + std::wstring(entry.cFileName);
    if (EndsWithFileName(ReadWholeFile(directory + L"\\cmdline"), Narrow(exeName)) &&
        ReadWholeFile(directory + L"\\environ").find(prefix) != std::string::npos) {
      found = pid;
      break;
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

long long CpuTicks(int linuxPid) {
  const std::string stat = ReadWholeFile(L"Z:\\proc\\" + std::to_wstring(linuxPid) + L"\\stat");
  // The name in parentheses may hold blanks; fields count from after it.
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) {
    throw std::runtime_error("cannot read /proc/" + std::to_string(linuxPid) + "/stat");
  }
  std::istringstream fields(stat.substr(end + 2));
  std::vector<std::string> field;
  for (std::string value; fields >> value && field.size() < 13;) {
    field.push_back(value);
  }
  // utime and stime are fields 14 and 15 of the whole line, 12 and 13 here.
  if (field.size() < 13) {
    throw std::runtime_error("short /proc/" + std::to_string(linuxPid) + "/stat");
  }
  return std::atoll(field[11].c_str()) + std::atoll(field[12].c_str());
}

std::string RunLinuxCommand(const std::string& command, int timeoutMs) {
  // Wine cannot wait on a Linux process, so the command writes its output
  // to a file that appears whole (moved into place) once it has ended.
  static int made = 0;
  const std::string output =
      "/tmp/tavimo_bench_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++made);
  const std::wstring commandLine = L"/bin/sh -c \"(" +
                                   std::wstring(command.begin(), command.end()) + L") > " +
                                   std::wstring(output.begin(), output.end()) + L".part 2>&1; mv " +
                                   std::wstring(output.begin(), output.end()) + L".part " +
                                   std::wstring(output.begin(), output.end()) + L"\"";
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    throw std::runtime_error("cannot start /bin/sh for: " + command);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const std::wstring outputPath = WinePath(output);
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (GetFileAttributesW(outputPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount64() > deadline) {
      throw std::runtime_error("the command did not end: " + command);
    }
    Sleep(5);
  }
  std::string printed = ReadWholeFile(outputPath);
  DeleteFileW(outputPath.c_str());
  return printed;
}

}  // namespace bench
