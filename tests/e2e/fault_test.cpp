// Tavimo against faults from outside: a hotkey that another program holds,
// the window closed in the middle of a run, and a delay list far longer than
// a run takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "click_target_client.h"
#include "driver.h"
#include "reliable_input.h"
#include "run_helpers.h"
#include "tavimo.h"

namespace e2e {
namespace {

constexpr MouseButton kButtons[] = {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight};

// A WM_HOTKEY for a combination that this thread holds (HeldHotKey), taken
// from the queue; true once one has come.
bool WaitForOwnHotKey() {
  return WaitUntil([] {
    MSG message;
    return PeekMessageW(&message, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != FALSE;
  });
}

class FaultTest : public ::testing::Test {
 protected:
  // Tavimo first, so that the target comes to the front over it.
  void StartTavimo() {
    tavimo.emplace();
    target.emplace();
    MovePointerToStay(Centre(target->Window()));
  }

  void SetRunFields(int clicks, int intervalMs) {
    SetEditText(tavimo->Control("click"), std::to_wstring(clicks));
    SetEditText(tavimo->Control("edit1"), std::to_wstring(intervalMs));
  }

  void StartWithGo() {
    ClickSteadily(tavimo->Control("Button1"));
    ReturnToTarget(*target);
  }

  std::wstring Status() const { return tavimo->Text("Label9"); }

  bool WaitForPresses(int count, MouseButton button = MouseButton::kLeft) {
    return WaitUntil([&] { return target->Presses(button) >= count; }, kRunTimeout);
  }

  void ExpectNoButtonLeftDown() {
    if (GetForegroundWindow() != target->Window()) {
      target->BringToFront();
    }
    ASSERT_TRUE(WaitForTargetToCatchUp(*target));
    for (MouseButton button : kButtons) {
      EXPECT_EQ(target->Presses(button), target->Releases(button))
          << "button " << static_cast<int>(button);
    }
  }

  std::optional<Tavimo> tavimo;
  std::optional<ClickTarget> target;
};

TEST_F(FaultTest, F2HeldElsewhereAtStart_GoStillRuns_AndF2IsTakenAfterTheNextRunOnceFree) {
  std::optional<HeldHotKey> otherProgramsF2(std::in_place, VK_F2);
  StartTavimo();
  SetRunFields(2, 0);

  StartWithGo();
  ASSERT_TRUE(WaitForPresses(2));
  ASSERT_TRUE(WaitForRunToEnd(*tavimo));
  EXPECT_EQ(Status(), ProgressText(2, 2));
  // F2 still reaches the program that holds it.
  PressKey(VK_F2);
  EXPECT_TRUE(WaitForOwnHotKey());

  otherProgramsF2.reset();
  EXPECT_TRUE(IsHotKeyFree(VK_F2)) << "F2 was taken before a run ended";
  StartWithGo();
  ASSERT_TRUE(WaitForPresses(4));
  ASSERT_TRUE(WaitForRunToEnd(*tavimo));
  EXPECT_FALSE(IsHotKeyFree(VK_F2)) << "the run's end did not take F2";

  PressKey(VK_F2);
  EXPECT_TRUE(WaitForPresses(6)) << "F2 started no run";
  ASSERT_TRUE(WaitForRunToEnd(*tavimo));
  EXPECT_EQ(target->Presses(MouseButton::kLeft), 6);
}

TEST_F(FaultTest, EscapeHeldElsewhere_StopButtonStillStopsTheRun) {
  StartTavimo();
  HeldHotKey otherProgramsEscape(VK_ESCAPE);
  SetRunFields(3, 0);

  StartWithGo();
  // The countdown leaves seconds before the first click, for Escape and
  // then "STOP" to come while the pointer is away from the target.
  ASSERT_TRUE(WaitUntil([&] { return Status() == L"3" || Status() == L"2"; }))
      << "status " << Narrow(Status());
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitForOwnHotKey()) << "Escape did not reach the program that holds it";
  ClickSteadily(tavimo->Control("Button2"));
  ReturnToTarget(*target);

  ASSERT_TRUE(WaitForRunToEnd(*tavimo));
  EXPECT_EQ(Status(), L"Stopped");
  EXPECT_FALSE(IsHotKeyFree(VK_F2)) << "F2 was not taken back";
  ExpectNoButtonLeftDown();
  EXPECT_EQ(target->Presses(MouseButton::kLeft), 0);
}

enum class CloseMoment { kCountdown, kClicking, kMessageBoxOpen };

struct CloseCase {
  const char* name;
  CloseMoment moment;
};

class CloseDuringRunTest : public FaultTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  // A run at interval 0 whose clicks go on until the window closes; behind
  // an open "Invalid range !" box in the last case.
  void ReachMoment(CloseMoment moment) {
    if (moment == CloseMoment::kCountdown) {
      SetRunFields(3, 0);
      StartWithGo();
      ASSERT_TRUE(WaitUntil([&] { return RunIsShowing(*tavimo); }));
      return;
    }
    SetRunFields(1000000, 0);
    if (moment == CloseMoment::kMessageBoxOpen) {
      PrepareInvalidRange();
    }
    PressKey(VK_F2);
    ASSERT_TRUE(WaitForPresses(20));
    if (moment == CloseMoment::kMessageBoxOpen) {
      // Posted: the box is modal and its button's handler returns only
      // once the box has closed.
      PostMessageW(tavimo->Control("bsSkinButton1"), BM_CLICK, 0, 0);
      HWND box = tavimo->WaitForMessageBox();
      EXPECT_EQ(Tavimo::MessageText(box), L"Invalid range !");
      const int shown = target->Presses(MouseButton::kLeft);
      EXPECT_TRUE(WaitForPresses(shown + 20)) << "the run halted behind the message box";
    }
  }

  // Shows the random-delay group, whose generator refuses a lower bound
  // above the upper one. Autostop is on, but no run here comes near its
  // period.
  void PrepareInvalidRange() {
    SetEditText(tavimo->Control("edit2"), L"2000000");
    PressButton(tavimo->Control("PCheck1"));
    PressButton(tavimo->RadioItem("autostopBox", L"Random delays"));
    ASSERT_TRUE(WaitUntil([&] { return IsShown(tavimo->Control("bsSkinButton1")); }));
    SetEditText(tavimo->Control("minInterval"), L"500");
    SetEditText(tavimo->Control("maxInterval"), L"10");
  }
};

TEST_P(CloseDuringRunTest, Closing_EndsWithCodeZero_FreesBothKeys_AndLeavesNoButtonDown) {
  StartTavimo();
  ReachMoment(GetParam().moment);
  if (HasFatalFailure()) {
    return;
  }

  const long long closed = Now();
  tavimo->Close();
  const std::optional<DWORD> code = tavimo->process().WaitForExit();
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  const double exitMs = MillisecondsBetween(closed, Now());
  std::cout << "closing " << GetParam().name << ": exit after " << exitMs << " ms" << std::endl;
  RecordProperty("exit_ms", static_cast<int>(exitMs));
  EXPECT_EQ(*code, 0u);
  EXPECT_TRUE(IsHotKeyFree(VK_F2));
  EXPECT_TRUE(IsHotKeyFree(VK_ESCAPE));
  ExpectNoButtonLeftDown();
  if (GetParam().moment == CloseMoment::kCountdown) {
    EXPECT_EQ(target->Presses(MouseButton::kLeft), 0) << "the countdown went on into clicks";
  }
}

const CloseCase kCloseCases[] = {
    {"Countdown", CloseMoment::kCountdown},
    {"Clicking", CloseMoment::kClicking},
    {"MessageBoxOpen", CloseMoment::kMessageBoxOpen},
};

INSTANTIATE_TEST_SUITE_P(Moments, CloseDuringRunTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                           return std::string(info.param.name);
                         });

// A WM_GETTEXT to the window, answered or not within a second; how long it took.
std::optional<double> AnswerTime(HWND window) {
  wchar_t text[64];
  DWORD_PTR copied = 0;
  const long long asked = Now();
  if (SendMessageTimeoutW(window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          1000, &copied) == 0) {
    return std::nullopt;
  }
  return MillisecondsBetween(asked, Now());
}

TEST_F(FaultTest, ListOf12000Lines_IsCounted_ARunDrawsFromTheFirst10000_AndTheWindowAnswers) {
  StartTavimo();
  PressButton(tavimo->Control("PCheck1"));
  PressButton(tavimo->RadioItem("autostopBox", L"Random delays"));
  HWND memo = tavimo->Control("memoIntervals");
  ASSERT_TRUE(WaitUntil([&] { return IsShown(memo); }));

  // Only the lines past the first 10000 would make a pause of 5 s.
  std::wstring list;
  for (int line = 0; line < 12000; ++line) {
    list += (line == 0 ? L"" : L"\r\n") + std::wstring(line < 10000 ? L"10" : L"5000");
  }
  const long long pasted = Now();
  SetEditText(memo, list);
  std::cout << "pasting 12000 lines took " << MillisecondsBetween(pasted, Now()) << " ms"
            << std::endl;
  EXPECT_TRUE(WaitUntil([&] {
    return tavimo->Text("RandomIntervalsBox") == L"Random delays (12000 in list) [miliseconds]";
  })) << Narrow(tavimo->Text("RandomIntervalsBox"));
  EXPECT_EQ(Text(memo).size(), list.size()) << "the memo did not take the whole list";

  constexpr int kClicks = 40;
  SetRunFields(kClicks, 0);
  SetEditText(tavimo->Control("edit2"), L"1");
  PressKey(VK_F2);
  ASSERT_TRUE(WaitForPresses(kClicks / 2));
  const std::optional<double> answer = AnswerTime(tavimo->Window());
  EXPECT_TRUE(answer.has_value()) << "the window did not answer within a second during the run";
  if (answer) {
    std::cout << "WM_GETTEXT during the run answered in " << *answer << " ms" << std::endl;
  }
  ASSERT_TRUE(WaitForPresses(kClicks));
  ASSERT_TRUE(WaitForRunToEnd(*tavimo));
  EXPECT_EQ(Status(), ProgressText(kClicks, kClicks));

  const std::vector<long long> presses = target->PressTimes(MouseButton::kLeft);
  double longestGap = 0;
  for (size_t i = 1; i < presses.size(); ++i) {
    longestGap = std::max(longestGap, MillisecondsBetween(presses[i - 1], presses[i]));
  }
  EXPECT_LT(longestGap, 2500) << "a pause was drawn from past the first 10000 lines";
}

}  // namespace
}  // namespace e2e
