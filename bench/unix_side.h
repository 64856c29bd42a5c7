// What a Windows program under Wine can see of the Linux side: the Linux
// process that runs a Windows program of the same Wine prefix, its CPU time,
// and Linux commands run to their end.
#pragma once

#include <optional>
#include <string>

namespace bench {

// A Linux path as Wine names it (drive Z: is the Linux root).
std::wstring WinePath(const std::string& linuxPath);

// The Linux process id of the running Windows program whose file name is
// `exeName` (for example L"Tavimo.exe") in this program's Wine prefix, or
// nothing if there is none.
std::optional<int> LinuxProcessOf(const std::wstring& exeName);

// User plus system time of a Linux process so far, in clock ticks.
long long CpuTicks(int linuxPid);

// Runs a shell command line on the Linux side and returns what it printed
// once it has ended; throws if it has not ended within `timeoutMs`.
std::string RunLinuxCommand(const std::string& command, int timeoutMs);

}  // namespace bench
