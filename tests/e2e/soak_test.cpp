// Two hundred runs in a row against the click target, each started with F2
// or a click on "GO !" and stopped with Escape, "STOP" or not at all at a
// random moment, with random fields and buttons from a fixed seed. After
// every run the window must be idle again, its status line must name how
// the run ended, and every press at the target must have had its release.
// After the last run the program's memory and handles must be where they
// were after the first, and the program must close cleanly.
#include <windows.h>
// These two need the types of <windows.h>.
#include <gtest/gtest.h>
#include <psapi.h>
#include <winternl.h>

#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "click_target_client.h"
#include "driver.h"
#include "reliable_input.h"
#include "run_helpers.h"
#include "tavimo.h"

namespace e2e {
namespace {

constexpr int kRuns = 200;
// Each of these waits out its countdown, about four seconds.
constexpr int kRunsStartedWithGo = 10;
constexpr unsigned kSeed = 7;
// Long enough that the pointer can leave the target for "STOP" and come back
// while no click can come.
constexpr int kLongPauseMs = 600;

// Written into the window's caption before a run starts. Every run shows a
// status there ("3", or "Stopped" when stopped at once) and then the title,
// so once the caption is the title again the run has both started and
// ended, however short it was.
constexpr wchar_t kBeforeRun[] = L"(soak: before the run)";

enum class Start { kF2, kGo };
enum class Stop { kNone, kEscape, kStopButton };

struct RunPlan {
  int clicks;
  int intervalMs;
  bool autostop;
  int autostopEvery;
  int pauseMs;
  MouseButton button;
  Start start;
  Stop stop;
  // From the start input to Escape, or to "STOP" during the countdown.
  int stopDelayMs;
};

const wchar_t* ButtonCaption(MouseButton button) {
  switch (button) {
    case MouseButton::kMiddle:
      return L"Middle button";
    case MouseButton::kRight:
      return L"Right button";
    default:
      return L"Left button";
  }
}

std::string Describe(const RunPlan& plan) {
  static const char* const kStops[] = {"not stopped", "Escape", "STOP"};
  std::ostringstream text;
  text << plan.clicks << " clicks at " << plan.intervalMs << " ms, "
       << Narrow(ButtonCaption(plan.button)) << ", autostop "
       << (plan.autostop ? "every " + std::to_string(plan.autostopEvery) + " for " +
                               std::to_string(plan.pauseMs) + " ms"
                         : std::string("off"))
       << ", started with " << (plan.start == Start::kF2 ? "F2" : "GO !") << ", "
       << kStops[static_cast<int>(plan.stop)] << " after " << plan.stopDelayMs << " ms";
  return text.str();
}

// How long the run would last if nothing stopped it.
int ExpectedLengthMs(const RunPlan& plan) {
  int length = plan.start == Start::kGo ? 4000 : 0;
  length += plan.clicks * (plan.intervalMs / 10 * 10 + 2);
  if (plan.autostop) {
    length += plan.clicks / plan.autostopEvery * (plan.pauseMs / 10 * 10);
  }
  return length + 5;
}

RunPlan DrawPlan(std::mt19937& random, int run) {
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  RunPlan plan{};
  plan.start = run % (kRuns / kRunsStartedWithGo) == kRuns / kRunsStartedWithGo / 2 ? Start::kGo
                                                                                    : Start::kF2;
  plan.clicks = uniform(0, 6);
  plan.intervalMs = uniform(0, 50);
  plan.autostop = uniform(0, 2) == 0;
  plan.autostopEvery = uniform(1, 3);
  plan.pauseMs = uniform(0, 30);
  plan.button = static_cast<MouseButton>(uniform(0, 2));
  const int stop = uniform(0, 5);
  plan.stop = stop < 2 ? Stop::kNone : stop < 5 ? Stop::kEscape : Stop::kStopButton;
  if (plan.stop == Stop::kStopButton && plan.start == Start::kF2) {
    // With no countdown to wait, "STOP" is clicked during a long pause.
    plan.autostop = true;
    plan.autostopEvery = uniform(1, 2);
    plan.pauseMs = kLongPauseMs;
    plan.clicks = uniform(plan.autostopEvery, 5);
  }
  if (plan.stop == Stop::kEscape) {
    plan.stopDelayMs = uniform(0, ExpectedLengthMs(plan) * 6 / 5);
  } else if (plan.stop == Stop::kStopButton && plan.start == Start::kGo) {
    // Well inside the countdown, which makes no click.
    plan.stopDelayMs = uniform(0, 2500);
  }
  return plan;
}

// Memory and handle figures of another process. Wine answers
// GetProcessHandleCount with 0 for another process and reports the commit
// charge as PagefileUsage only, so handles and threads come from the system's
// process list and private bytes from whichever counter is filled.
struct ProcessFigures {
  SIZE_T workingSet = 0;
  SIZE_T privateBytes = 0;
  ULONG handles = 0;
  ULONG threads = 0;
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
};

using QuerySystemInformation = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);

bool CountHandlesAndThreads(DWORD processId, ProcessFigures& figures) {
  auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) {
    return false;
  }
  std::vector<BYTE> buffer(1 << 20);
  ULONG length = 0;
  if (query(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length) <
      0) {
    return false;
  }
  for (size_t offset = 0;;) {
    auto* entry = reinterpret_cast<SYSTEM_PROCESS_INFORMATION*>(buffer.data() + offset);
    if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(entry->UniqueProcessId)) == processId) {
      figures.handles = entry->HandleCount;
      figures.threads = entry->NumberOfThreads;
      return true;
    }
    if (entry->NextEntryOffset == 0) {
      return false;
    }
    offset += entry->NextEntryOffset;
  }
}

ProcessFigures Measure(DWORD processId) {
  ProcessFigures figures;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) {
    ADD_FAILURE() << "cannot open Tavimo's process, error " << GetLastError();
    return figures;
  }
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory)) {
    figures.workingSet = memory.WorkingSetSize;
    figures.privateBytes = memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
  } else {
    ADD_FAILURE() << "GetProcessMemoryInfo failed, error " << GetLastError();
  }
  figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  figures.userObjects = GetGuiResources(process, GR_USEROBJECTS);
  CloseHandle(process);
  EXPECT_TRUE(CountHandlesAndThreads(processId, figures)) << "Tavimo is not in the process list";
  return figures;
}

std::string Describe(const ProcessFigures& figures) {
  std::ostringstream text;
  text << "working set " << figures.workingSet / 1024 << " KiB, private "
       << figures.privateBytes / 1024 << " KiB, " << figures.handles << " handles, "
       << figures.threads << " threads, " << figures.gdiObjects << " GDI and "
       << figures.userObjects << " USER objects";
  return text.str();
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override { MovePointerToStay(Centre(target.Window())); }

  void PlayRun(const RunPlan& plan) {
    ApplyFields(plan);
    if (HasFailure()) {
      return;
    }
    const std::vector<int> pressesBefore = PressesPerButton();
    DWORD_PTR result = 0;
    ASSERT_NE(
        SendMessageTimeoutW(tavimo.Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kBeforeRun),
                            SMTO_ABORTIFHUNG, 5000, &result),
        0)
        << "the caption could not be set";

    const long long started = Now();
    if (plan.start == Start::kF2) {
      PressKey(VK_F2);
    } else {
      ClickSteadily(tavimo.Control("Button1"));
      ReturnToTarget(target);
    }
    switch (plan.stop) {
      case Stop::kNone:
        break;
      case Stop::kEscape:
        SleepUntil(started, plan.stopDelayMs);
        PressKey(VK_ESCAPE);
        break;
      case Stop::kStopButton:
        if (plan.start == Start::kGo) {
          SleepUntil(started, plan.stopDelayMs);
          ClickStop();
        } else {
          ClickStopDuringFirstPause(plan, pressesBefore);
        }
        break;
    }
    const auto timeout = std::chrono::milliseconds(ExpectedLengthMs(plan)) + kRunTimeout;
    ASSERT_TRUE(WaitUntil([&] { return Text(tavimo.Window()) == kTavimoTitle; }, timeout))
        << "the run did not end; status \"" << Narrow(Text(tavimo.Control("Label9")))
        << "\", caption \"" << Narrow(Text(tavimo.Window())) << "\"";
    ASSERT_TRUE(WaitForTargetToCatchUp(target));

    ExpectWindowIdle();
    ExpectStatusNamesTheClicksMade(plan, pressesBefore);
    for (MouseButton button : kButtons) {
      EXPECT_EQ(target.Presses(button), target.Releases(button))
          << "presses and releases of " << Narrow(ButtonCaption(button));
    }
  }

  static constexpr MouseButton kButtons[] = {MouseButton::kLeft, MouseButton::kMiddle,
                                             MouseButton::kRight};

  std::vector<int> PressesPerButton() {
    std::vector<int> presses;
    for (MouseButton button : kButtons) {
      presses.push_back(target.Presses(button));
    }
    return presses;
  }

  void ApplyFields(const RunPlan& plan) {
    SetEditText(tavimo.Control("click"), std::to_wstring(plan.clicks));
    SetEditText(tavimo.Control("edit1"), std::to_wstring(plan.intervalMs));
    SetEditText(tavimo.Control("edit2"), std::to_wstring(plan.autostopEvery));
    SetEditText(tavimo.Control("edit3"), std::to_wstring(plan.pauseMs));
    // Through the buttons' own click message: the pointer stays on the
    // target, and moving it costs time (see MovePointerToStay).
    HWND autostop = tavimo.Control("PCheck1");
    if ((CheckState(autostop) == BST_CHECKED) != plan.autostop) {
      PressButton(autostop);
      ASSERT_TRUE(
          WaitUntil([&] { return (CheckState(autostop) == BST_CHECKED) == plan.autostop; }));
    }
    HWND item = tavimo.RadioItem("RadioGroup1", ButtonCaption(plan.button));
    if (CheckState(item) != BST_CHECKED) {
      PressButton(item);
      ASSERT_TRUE(WaitUntil([&] { return CheckState(item) == BST_CHECKED; }));
    }
    if (GetForegroundWindow() != target.Window()) {
      target.BringToFront();
    }
  }

  void ClickStop() {
    ClickSteadily(tavimo.Control("Button2"));
    ReturnToTarget(target);
  }

  // Waits for the release that begins the run's first pause and clicks
  // "STOP" while the pause lasts. Gives up (the run then ends on its own)
  // if the release came too long ago to be sure the pause still runs.
  void ClickStopDuringFirstPause(const RunPlan& plan, const std::vector<int>& pressesBefore) {
    const int index = static_cast<int>(plan.button);
    const int releaseBeforePause = pressesBefore[index] + plan.autostopEvery;
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int releases = 0;
      for (const TargetEvent& event : target.Events()) {
        if (event.kind != TargetEvent::Kind::kUp || event.button != plan.button ||
            ++releases < releaseBeforePause) {
          continue;
        }
        if (MillisecondsBetween(event.time, Now()) < kLongPauseMs / 3) {
          ClickStop();
        }
        return;
      }
      std::this_thread::sleep_for(1ms);
    }
  }

  static void SleepUntil(long long start, int delayMs) {
    const double left = delayMs - MillisecondsBetween(start, Now());
    if (left > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(left * 1000)));
    }
  }

  void ExpectWindowIdle() {
    EXPECT_EQ(Text(tavimo.Window()), kTavimoTitle);
    EXPECT_EQ(Text(tavimo.ApplicationWindow()), kTavimoTitle);
    for (const char* name : {"click", "edit1", "edit3", "Button1", "RadioGroup1", "PCheck1"}) {
      EXPECT_TRUE(IsEnabled(tavimo.Control(name))) << name << " stayed disabled";
    }
    EXPECT_EQ(IsEnabled(tavimo.Control("edit2")),
              CheckState(tavimo.Control("PCheck1")) == BST_CHECKED)
        << "edit2 does not follow the autostop box";
    EXPECT_FALSE(IsHotKeyFree(VK_F2)) << "Tavimo does not hold F2";
    EXPECT_TRUE(IsHotKeyFree(VK_ESCAPE)) << "Escape is still taken";
  }

  // The status line shows how the run ended, and it agrees with the clicks
  // that reached the target: a stop at click i comes after i - 1 or i clicks.
  void ExpectStatusNamesTheClicksMade(const RunPlan& plan, const std::vector<int>& pressesBefore) {
    const std::vector<int> presses = PressesPerButton();
    int made = 0;
    for (size_t b = 0; b < presses.size(); ++b) {
      const int count = presses[b] - pressesBefore[b];
      if (static_cast<int>(b) == static_cast<int>(plan.button)) {
        made = count;
      } else {
        EXPECT_EQ(count, 0) << "clicks of " << Narrow(ButtonCaption(kButtons[b]));
      }
    }
    const std::wstring status = Text(tavimo.Control("Label9"));
    const std::wstring finished = plan.clicks > 0 ? ProgressText(plan.clicks, plan.clicks) : L"0";
    const std::wstring stoppedAt = L"Stopped at ";
    if (plan.stop == Stop::kNone || status == finished) {
      EXPECT_EQ(status, finished);
      EXPECT_EQ(made, plan.clicks > 0 ? plan.clicks : 0) << "status " << Narrow(status);
    } else if (status == L"Stopped") {
      EXPECT_EQ(made, 0);
    } else if (status.rfind(stoppedAt, 0) == 0) {
      const int click = std::stoi(status.substr(stoppedAt.size()));
      EXPECT_TRUE(click >= 1 && click <= plan.clicks) << Narrow(status);
      EXPECT_TRUE(made == click || made == click - 1)
          << made << " clicks made, status " << Narrow(status);
    } else {
      ADD_FAILURE() << "status \"" << Narrow(status) << "\" after " << made << " clicks";
    }
  }

  Tavimo tavimo;
  // Made after Tavimo, so that it comes to the front.
  ClickTarget target;
};

TEST_F(SoakTest, TwoHundredRuns_EachRestoreTheWindow_AndNothingLeaks) {
  std::mt19937 random(kSeed);
  ProcessFigures afterFirst;
  for (int run = 0; run < kRuns; ++run) {
    const RunPlan plan = DrawPlan(random, run);
    SCOPED_TRACE("run " + std::to_string(run) + ": " + Describe(plan));
    PlayRun(plan);
    if (HasFailure()) {
      return;
    }
    if (run == 0) {
      afterFirst = Measure(tavimo.process().Id());
    }
  }

  // The last worker may still be on its way out after its FinishRun.
  ProcessFigures afterLast;
  WaitUntil([&] {
    afterLast = Measure(tavimo.process().Id());
    return afterLast.threads <= afterFirst.threads && afterLast.handles <= afterFirst.handles;
  });
  SCOPED_TRACE("after the first run: " + Describe(afterFirst));
  SCOPED_TRACE("after the last run: " + Describe(afterLast));
  EXPECT_LE(afterLast.threads, afterFirst.threads);
  EXPECT_LE(afterLast.handles, afterFirst.handles + 8);
  EXPECT_LE(afterLast.gdiObjects, afterFirst.gdiObjects + 4);
  EXPECT_LE(afterLast.userObjects, afterFirst.userObjects + 4);
  EXPECT_LE(afterLast.privateBytes, afterFirst.privateBytes + 512 * 1024);
  EXPECT_LE(afterLast.workingSet, afterFirst.workingSet + 1024 * 1024);

  EXPECT_EQ(tavimo.CloseAndWait(), 0u);
}

}  // namespace
}  // namespace e2e
