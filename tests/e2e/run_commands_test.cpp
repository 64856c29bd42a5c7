// Commanding runs from outside: F2 and Escape typed while another program
// has the focus, a real mouse click on "GO !", and the two messages that
// refuse a start.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "click_target_client.h"
#include "driver.h"
#include "reliable_input.h"
#include "run_helpers.h"
#include "tavimo.h"

namespace e2e {
namespace {

constexpr wchar_t kNoStatus[] = L"    ";
constexpr wchar_t kStoppedAt[] = L"Stopped at ";

// With our click target focused and under the pointer, as a user who works
// in another program would have it.
class RunCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { ReturnToTarget(target); }

  void SetField(const char* name, const std::wstring& text) const {
    SetEditText(tavimo.Control(name), text);
  }

  // Idle again: Escape free for other programs, F2 held for the next start.
  void ExpectIdleHotKeys() const {
    EXPECT_TRUE(IsHotKeyFree(VK_ESCAPE)) << "Escape is still held";
    EXPECT_FALSE(IsHotKeyFree(VK_F2)) << "F2 is not held";
  }

  // The refusal `message` must be open in a modal box owned by the window;
  // closes it with OK. Nothing has started.
  void ExpectRefusal(const std::wstring& message) const {
    HWND box = tavimo.WaitForMessageBox();
    EXPECT_EQ(Tavimo::MessageText(box), message);
    EXPECT_EQ(GetWindow(box, GW_OWNER), tavimo.Window());
    EXPECT_FALSE(IsEnabled(tavimo.Window())) << "the box is not modal";
    tavimo.CloseMessageBox(box);
    EXPECT_TRUE(WaitUntil([&] { return IsEnabled(tavimo.Window()); }))
        << "the window stayed disabled";
    EXPECT_EQ(tavimo.MessageBox(), nullptr);
    EXPECT_EQ(tavimo.Text("Label9"), kNoStatus);
    EXPECT_EQ(Text(tavimo.Window()), kTavimoTitle);
    ExpectIdleHotKeys();
  }

  // With the target in front and under the pointer again, F2 must run
  // `clicks` clicks on it to the end.
  void ExpectF2Runs(int clicks) {
    ReturnToTarget(target);
    const int before = target.Presses(MouseButton::kLeft);
    ASSERT_TRUE(StartRunWithF2(tavimo)) << "F2 started no run";
    ASSERT_TRUE(WaitForRunToEnd(tavimo)) << "the run did not end";
    EXPECT_EQ(tavimo.MessageBox(), nullptr);
    EXPECT_EQ(tavimo.Text("Label9"), ProgressText(clicks, clicks));
    ASSERT_TRUE(WaitForTargetToCatchUp(target));
    EXPECT_EQ(target.Presses(MouseButton::kLeft) - before, clicks);
  }

  Tavimo tavimo;
  ClickTarget target;
};

TEST_F(RunCommandsTest, F2_StartsARunFromTheFocusedProgram_WithoutCountdownWaits) {
  SetField("click", L"3");
  const long long pressed = Now();
  PressKey(VK_F2);
  ASSERT_TRUE(WaitUntil([&] { return target.Presses(MouseButton::kLeft) >= 1; }))
      << "no click came";
  // Less than a single countdown wait: all four are skipped.
  EXPECT_LT(MillisecondsBetween(pressed, target.PressTimes(MouseButton::kLeft).front()), 1000.0);
  ASSERT_TRUE(WaitForRunToEnd(tavimo));
  ASSERT_TRUE(WaitForTargetToCatchUp(target));
  EXPECT_EQ(target.Presses(MouseButton::kLeft), 3);
  EXPECT_EQ(target.Releases(MouseButton::kLeft), 3);
  EXPECT_EQ(target.KeyPresses(VK_F2), 0) << "the started F2 reached the target too";
  ExpectIdleHotKeys();
}

TEST_F(RunCommandsTest, Escape_StopsARun_WithEveryPressReleased) {
  SetField("click", L"1000");
  ASSERT_TRUE(StartRunWithF2(tavimo));
  ASSERT_TRUE(WaitUntil([&] { return target.Presses(MouseButton::kLeft) >= 2; }));
  PressKey(VK_ESCAPE);
  std::wstring status;
  ASSERT_TRUE(WaitUntil([&] {
    status = tavimo.Text("Label9");
    return status.rfind(kStoppedAt, 0) == 0;
  })) << "status: "
      << Narrow(status);
  ASSERT_TRUE(WaitForRunToEnd(tavimo));
  ASSERT_TRUE(WaitForTargetToCatchUp(target));

  const int stoppedAt = std::stoi(status.substr(std::wcslen(kStoppedAt)));
  const int presses = target.Presses(MouseButton::kLeft);
  EXPECT_EQ(target.Releases(MouseButton::kLeft), presses);
  // Stopped in the wait after click i, or before click i was made.
  EXPECT_TRUE(presses == stoppedAt || presses == stoppedAt - 1)
      << presses << " clicks, status " << Narrow(status);
  EXPECT_LT(presses, 1000);
  EXPECT_EQ(target.KeyPresses(VK_ESCAPE), 0) << "the stopping Escape reached the target too";
  ExpectIdleHotKeys();
}

TEST_F(RunCommandsTest, Escape_WhileIdle_ReachesTheFocusedProgram) {
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return target.KeyPresses(VK_ESCAPE) == 1; }))
      << "the target did not get Escape";
  EXPECT_EQ(tavimo.Text("Label9"), kNoStatus);
}

TEST_F(RunCommandsTest, F2_DuringARun_ReachesTheFocusedProgram) {
  SetField("click", L"1000");
  ASSERT_TRUE(StartRunWithF2(tavimo));
  ASSERT_TRUE(WaitUntil([&] { return target.Presses(MouseButton::kLeft) >= 1; }));
  PressKey(VK_F2);
  EXPECT_TRUE(WaitUntil([&] { return target.KeyPresses(VK_F2) == 1; }))
      << "the target did not get F2";
  EXPECT_TRUE(RunIsShowing(tavimo));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitForRunToEnd(tavimo));
}

TEST_F(RunCommandsTest, MouseClickOnGo_AfterAnF2Run_WaitsASecondPerCountdownStep) {
  SetField("click", L"1");
  ASSERT_TRUE(StartRunWithF2(tavimo));
  ASSERT_TRUE(WaitForRunToEnd(tavimo));

  ClickSteadily(tavimo.Control("Button1"));
  const long long pressed = Now();
  MovePointerToStay(Centre(target.Window()));
  // When each later countdown status first showed; "3" shows at the press.
  const std::vector<std::wstring> countdown = {L"3", L"2", L"1", L"0"};
  std::vector<long long> shown = {pressed};
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (shown.size() < countdown.size() && tavimo.Text("Label9") == countdown[shown.size()]) {
          shown.push_back(Now());
        }
        return target.Presses(MouseButton::kLeft) >= 2;
      },
      kRunTimeout))
      << "the second run made no click; it showed " << Narrow(tavimo.Text("Label9"));
  const long long clicked = target.PressTimes(MouseButton::kLeft).at(1);
  EXPECT_GE(MillisecondsBetween(pressed, clicked), 3500.0);

  ASSERT_EQ(shown.size(), countdown.size()) << "a countdown step did not show";
  shown.push_back(clicked);
  for (size_t i = 1; i < shown.size(); ++i) {
    const double step = MillisecondsBetween(shown[i - 1], shown[i]);
    EXPECT_GE(step, 900.0) << "after \"" << Narrow(countdown[i - 1]) << "\"";
    EXPECT_LE(step, 3000.0) << "after \"" << Narrow(countdown[i - 1]) << "\"";
  }
  EXPECT_TRUE(WaitForRunToEnd(tavimo));
}

TEST_F(RunCommandsTest, TrailingBlankInNumberOfClicks_IsRefused_ThenF2StillStarts) {
  SetField("click", L"5 ");
  PressKey(VK_F2);
  ExpectRefusal(L"Invalid integer values !");
  SetField("click", L"2");
  ExpectF2Runs(2);
}

TEST_F(RunCommandsTest, LeadingBlankAndHexNumber_AreAcceptedAsFiveClicks) {
  for (const wchar_t* text : {L" 5", L"$5"}) {
    SCOPED_TRACE(Narrow(text));
    SetField("click", text);
    ExpectF2Runs(5);
  }
}

TEST_F(RunCommandsTest, EmptyDelayListInRandomMode_IsRefused_ThenF2StillStarts) {
  HWND check = tavimo.Control("PCheck1");
  ClickSteadily(check);
  ASSERT_TRUE(WaitUntil([&] { return CheckState(check) == BST_CHECKED; }));
  ClickSteadily(tavimo.RadioItem("autostopBox", L"Random delays"));
  ASSERT_TRUE(WaitUntil([&] { return IsShown(tavimo.Control("RandomIntervalsBox")); }));
  SetField("memoIntervals", L"");
  ASSERT_TRUE(WaitUntil([&] {
    return tavimo.Text("RandomIntervalsBox") == L"Random delays (0 in list) [miliseconds]";
  }));

  ClickSteadily(tavimo.Control("Button1"));
  ExpectRefusal(L"No intervals !");
  SetField("memoIntervals", L"20");
  SetField("click", L"2");
  ExpectF2Runs(2);
}

}  // namespace
}  // namespace e2e
