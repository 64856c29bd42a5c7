// Measures Tavimo.exe under Wine against our click target, and beside it
// the same figures for `xdotool click` aimed at the same target on the same
// display. Writes one "name value" line per figure to the results file.
//
//   tavimo_bench.exe <results file (Linux path)> <clock ticks per second>
#include <windows.h>
// Needs the types of <windows.h>.
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "click_target_client.h"
#include "control_id.h"
#include "driver.h"
#include "reliable_input.h"
#include "tavimo.h"
#include "unix_side.h"

namespace bench {
namespace {

using e2e::ClickTarget;
using e2e::MouseButton;
using e2e::Tavimo;
using namespace std::chrono_literals;

constexpr auto kRunTimeout = 120s;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class Results {
 public:
  void Add(const std::string& name, double value) {
    std::ostringstream line;
    line << name << ' ' << value;
    lines_.push_back(line.str());
    std::cout << line.str() << std::endl;
  }
  void Write(const std::string& linuxPath) const {
    FILE* file = _wfopen(WinePath(linuxPath).c_str(), L"wb");
    if (file == nullptr) {
      throw std::runtime_error("cannot write " + linuxPath);
    }
    for (const std::string& line : lines_) {
      std::fprintf(file, "%s\n", line.c_str());
    }
    std::fclose(file);
  }

 private:
  std::vector<std::string> lines_;
};

// The presses that reached the target from `first` on: their mean period in
// milliseconds and their count.
struct Presses {
  double periodMs;
  int count;
};

Presses PressesSince(ClickTarget& target, size_t first) {
  const std::vector<long long> times = target.PressTimes(MouseButton::kLeft);
  const int count = static_cast<int>(times.size() - first);
  if (count < 2) {
    throw std::runtime_error("fewer than two presses reached the target");
  }
  return {e2e::MillisecondsBetween(times[first], times.back()) / (count - 1), count};
}

bool WaitForPresses(ClickTarget& target, size_t count) {
  return e2e::WaitUntil(
      [&] { return target.Presses(MouseButton::kLeft) >= static_cast<int>(count); }, kRunTimeout);
}

// The text that the system holds for a window of another process, read
// without a message: polling it takes no time from that program's UI thread.
std::wstring HeldText(HWND window) {
  wchar_t text[256];
  const int length = GetWindowTextW(window, text, 256);
  return std::wstring(text, length > 0 ? length : 0);
}

// Polls every millisecond until `condition` holds; false after `timeout`.
template <class Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds timeout) {
  const long long started = e2e::Now();
  while (!condition()) {
    if (e2e::MillisecondsBetween(started, e2e::Now()) > timeout.count()) {
      return false;
    }
    Sleep(1);
  }
  return true;
}

// A run's presses as the target took them, and the time from F2 to the
// run's end in the window (its title back), which is when the last click
// has been sent.
struct TavimoRun {
  Presses presses;
  double runMs;
};

// A run of `clicks` at `intervalMs`, started with F2, to its end.
TavimoRun RunTavimo(Tavimo& tavimo, ClickTarget& target, int clicks, int intervalMs) {
  e2e::SetEditText(tavimo.Control("click"), std::to_wstring(clicks));
  e2e::SetEditText(tavimo.Control("edit1"), std::to_wstring(intervalMs));
  const size_t first = target.PressTimes(MouseButton::kLeft).size();
  const long long started = e2e::Now();
  e2e::PressKey(VK_F2);
  const auto titled = [&tavimo] { return HeldText(tavimo.Window()) == e2e::kTavimoTitle; };
  if (!PollUntil([&] { return !titled(); }, 10s) || !PollUntil(titled, kRunTimeout)) {
    throw std::runtime_error("Tavimo's run did not end");
  }
  const double runMs = e2e::MillisecondsBetween(started, e2e::Now());
  if (!WaitForPresses(target, first + clicks)) {
    throw std::runtime_error("Tavimo's clicks did not all reach the target");
  }
  return {PressesSince(target, first), runMs};
}

// xdotool's clicks and the CPU time it took, from the shell's `times`.
struct XdotoolRun {
  Presses presses;
  double cpuMs;
  double wallMs;
};

XdotoolRun RunXdotool(ClickTarget& target, int clicks, int delayMs) {
  const size_t first = target.PressTimes(MouseButton::kLeft).size();
  std::ostringstream command;
  command << "s=$(date +%s%N); xdotool click --repeat " << clicks << " --delay " << delayMs
          << " 1; e=$(date +%s%N); times; echo $(( (e - s) / 1000 ))";
  std::istringstream printed(RunLinuxCommand(command.str(), 120000));
  std::string shellTimes, childTimes;
  long long wallMicroseconds = 0;
  std::getline(printed, shellTimes);
  std::getline(printed, childTimes);
  printed >> wallMicroseconds;
  // "0m0.012s 0m0.020s": the children's user and system time.
  int userMinutes = 0, systemMinutes = 0;
  double userSeconds = 0, systemSeconds = 0;
  if (std::sscanf(childTimes.c_str(), "%dm%lfs %dm%lfs", &userMinutes, &userSeconds, &systemMinutes,
                  &systemSeconds) != 4) {
    throw std::runtime_error("xdotool's run printed: " + shellTimes + " / " + childTimes);
  }
  if (!WaitForPresses(target, first + clicks)) {
    throw std::runtime_error("xdotool's clicks did not all reach the target");
  }
  return {PressesSince(target, first),
          ((userMinutes + systemMinutes) * 60 + userSeconds + systemSeconds) * 1000.0,
          wallMicroseconds / 1000.0};
}

// Tavimo's main window is shown once a window with its title holds "GO !";
// the empty window program has only its one window.
bool WindowShown(const e2e::Process& process, bool tavimo) {
  for (HWND window : process.TopLevelWindows()) {
    if (!tavimo || (e2e::Text(window) == e2e::kTavimoTitle &&
                    e2e::FindDescendantById(window, ControlIdForName("Button1")) != nullptr)) {
      return true;
    }
  }
  return false;
}

// From the start of the program to its window shown: the median of five
// starts, after one that brings the program into the page cache.
double StartUpMs(const std::wstring& exe, bool tavimo) {
  std::vector<double> startUps;
  for (int start = 0; start < 6; ++start) {
    const long long started = e2e::Now();
    e2e::Process process(exe);
    if (!PollUntil([&] { return WindowShown(process, tavimo); }, 30s)) {
      throw std::runtime_error("a started program showed no window");
    }
    if (start > 0) {
      startUps.push_back(e2e::MillisecondsBetween(started, e2e::Now()));
    }
  }
  return Median(startUps);
}

SIZE_T PeakWorkingSet(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  const BOOL ok = process != nullptr && GetProcessMemoryInfo(process, &memory, sizeof memory);
  if (process != nullptr) {
    CloseHandle(process);
  }
  if (!ok) {
    throw std::runtime_error("cannot read a process's memory figures");
  }
  return memory.PeakWorkingSetSize;
}

// Both programs are given as long after their start before the figure is
// taken: Wine loads some of itself lazily.
constexpr auto kSettle = 3s;

SIZE_T EmptyWindowPeakWorkingSet() {
  e2e::Process process(WinePath(EMPTY_WINDOW_EXE));
  if (!e2e::WaitUntil([&] { return !process.TopLevelWindows().empty(); })) {
    throw std::runtime_error("the empty window did not show");
  }
  std::this_thread::sleep_for(kSettle);
  return PeakWorkingSet(process.Id());
}

bool ShowsStopStatus(HWND status) {
  constexpr wchar_t kStopped[] = L"Stopped at ";
  return std::wcsncmp(e2e::Text(status).c_str(), kStopped, std::size(kStopped) - 1) == 0;
}

// Escape pressed at a random moment of a 1 s interval, to the stop status
// in the status line: milliseconds, one figure per stop.
std::vector<double> StopLatencies(Tavimo& tavimo, ClickTarget& target, int stops) {
  std::mt19937 random(11);
  std::vector<double> latencies;
  e2e::SetEditText(tavimo.Control("click"), L"1000000");
  e2e::SetEditText(tavimo.Control("edit1"), L"1000");
  HWND status = tavimo.Control("Label9");
  for (int stop = 0; stop < stops; ++stop) {
    const int pressesBefore = target.Presses(MouseButton::kLeft);
    e2e::PressKey(VK_F2);
    if (!WaitForPresses(target, pressesBefore + 1)) {
      throw std::runtime_error("the run for a stop made no click");
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 800)(random)));
    const long long pressed = e2e::Now();
    e2e::PressKey(VK_ESCAPE);
    if (!PollUntil([&] { return ShowsStopStatus(status); }, 10s)) {
      throw std::runtime_error("Escape did not stop the run");
    }
    latencies.push_back(e2e::MillisecondsBetween(pressed, e2e::Now()));
    if (!e2e::WaitUntil([&] { return e2e::Text(tavimo.Window()) == e2e::kTavimoTitle; })) {
      throw std::runtime_error("the stopped run was not restored");
    }
  }
  return latencies;
}

void Measure(Results& results, int ticksPerSecond) {
  results.Add("startup_ms_tavimo", StartUpMs(e2e::TavimoExePath(), true));
  results.Add("startup_ms_empty", StartUpMs(WinePath(EMPTY_WINDOW_EXE), false));
  results.Add("peak_ws_empty_kib", EmptyWindowPeakWorkingSet() / 1024.0);

  Tavimo tavimo;
  ClickTarget target;
  e2e::MovePointerToStay(e2e::Centre(target.Window()));
  const std::optional<int> linuxPid = LinuxProcessOf(L"Tavimo.exe");
  if (!linuxPid) {
    throw std::runtime_error("cannot find Tavimo's Linux process");
  }
  std::this_thread::sleep_for(kSettle);
  results.Add("peak_ws_tavimo_idle_kib", PeakWorkingSet(tavimo.process().Id()) / 1024.0);

  const long long idleTicks = CpuTicks(*linuxPid);
  std::this_thread::sleep_for(10s);
  results.Add("idle_cpu_percent",
              100.0 * (CpuTicks(*linuxPid) - idleTicks) / (10.0 * ticksPerSecond));

  struct PeriodCase {
    const char* name;
    int clicks;
    int intervalMs;
  };
  for (const PeriodCase& c : {PeriodCase{"10", 200, 10}, PeriodCase{"100", 50, 100}}) {
    std::vector<double> tavimoRatios, xdotoolRatios;
    for (int repeat = 0; repeat < 3; ++repeat) {
      const long long ticks = CpuTicks(*linuxPid);
      const long long started = e2e::Now();
      tavimoRatios.push_back(RunTavimo(tavimo, target, c.clicks, c.intervalMs).presses.periodMs /
                             c.intervalMs);
      const double tavimoCpuMs = (CpuTicks(*linuxPid) - ticks) * 1000.0 / ticksPerSecond;
      const double tavimoWallMs = e2e::MillisecondsBetween(started, e2e::Now());
      const XdotoolRun xdotool = RunXdotool(target, c.clicks, c.intervalMs);
      xdotoolRatios.push_back(xdotool.presses.periodMs / c.intervalMs);
      if (c.intervalMs == 100 && repeat == 0) {
        results.Add("run_cpu_percent_tavimo", 100.0 * tavimoCpuMs / tavimoWallMs);
        results.Add("run_cpu_percent_xdotool", 100.0 * xdotool.cpuMs / xdotool.wallMs);
      }
    }
    results.Add(std::string("period_ratio_") + c.name + "_tavimo", Median(tavimoRatios));
    results.Add(std::string("period_ratio_") + c.name + "_xdotool", Median(xdotoolRatios));
  }

  constexpr int kRateClicks = 500;
  std::vector<double> tavimoRates, xdotoolRates, tavimoSent, xdotoolSent;
  for (int repeat = 0; repeat < 3; ++repeat) {
    const TavimoRun run = RunTavimo(tavimo, target, kRateClicks, 0);
    tavimoRates.push_back(1000.0 / run.presses.periodMs);
    tavimoSent.push_back(kRateClicks * 1000.0 / run.runMs);
    const XdotoolRun xdotool = RunXdotool(target, kRateClicks, 0);
    xdotoolRates.push_back(1000.0 / xdotool.presses.periodMs);
    xdotoolSent.push_back(kRateClicks * 1000.0 / xdotool.wallMs);
  }
  results.Add("rate_tavimo", Median(tavimoRates));
  results.Add("rate_xdotool", Median(xdotoolRates));
  results.Add("sent_rate_tavimo", Median(tavimoSent));
  results.Add("sent_rate_xdotool", Median(xdotoolSent));

  const std::vector<double> latencies = StopLatencies(tavimo, target, 20);
  results.Add("stop_latency_ms", Median(latencies));
  results.Add("stop_latency_max_ms", *std::max_element(latencies.begin(), latencies.end()));

  results.Add("peak_ws_tavimo_kib", PeakWorkingSet(tavimo.process().Id()) / 1024.0);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tavimo_bench.exe <results file> <clock ticks per second>" << std::endl;
    return 2;
  }
  try {
    bench::Results results;
    bench::Measure(results, std::atoi(argv[2]));
    results.Write(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "tavimo_bench: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
