// The autostop settings as a user sees them: the check box and the option
// group show and hide them, the delay group counts its list, the generator
// fills it, and a run takes its pauses from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "click_target_client.h"
#include "driver.h"
#include "reliable_input.h"
#include "run_helpers.h"
#include "tavimo.h"

namespace e2e {
namespace {

// Has to match the program's caption letter for letter, its spelling included; 7 gives "Random
// delays (7 in list) [miliseconds]".
std::wstring DelayCaption(int count) {
  return L"Random delays (" + std::to_wstring(count) + L" in list) [miliseconds]";
}

// The list's lines, each ended by CR LF; a last line without one is kept.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  // For "300\r\n700" the break is found at 3, "300" is stored and start moves to 5; no further
  // break is found, so "700" is left for the step below.
  for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // A text that ends with CR LF leaves start equal to its size, so no empty line is added at the
  // end.
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

class AutostopTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves just this helper, not the test that called it, which is why callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  void TickAutostop() {
    HWND check = tavimo.Control("PCheck1");
    ClickSteadily(check);
    ASSERT_TRUE(WaitUntil([&] { return CheckState(check) == BST_CHECKED; })) << "not ticked";
  }

  void ChooseRandomDelays() {
    HWND item = tavimo.RadioItem("autostopBox", L"Random delays");
    ClickSteadily(item);
    ASSERT_TRUE(WaitUntil([&] { return CheckState(item) == BST_CHECKED; })) << "not chosen";
  }

  void ShowDelayGroup() {
    ASSERT_NO_FATAL_FAILURE(TickAutostop());
    ASSERT_NO_FATAL_FAILURE(ChooseRandomDelays());
    ASSERT_TRUE(WaitUntil([&] { return IsShown(tavimo.Control("RandomIntervalsBox")); }));
  }

  void SetField(const char* name, const std::wstring& text) const {
    SetEditText(tavimo.Control(name), text);
  }

  // googletest builds a new fixture for each test, so settings changed through one Tavimo object
  // are not carried over in the fixture.
  Tavimo tavimo;
};

TEST_F(AutostopTest, TickingTheBox_ShowsTheOptionsAndThePauseField_AndEnablesEvery) {
  ASSERT_NO_FATAL_FAILURE(TickAutostop());
  EXPECT_TRUE(WaitUntil([&] {
    return IsShown(tavimo.Control("autostopBox")) && IsShown(tavimo.Control("edit3")) &&
           IsEnabled(tavimo.Control("edit2"));
  }));
  // Checked after the wait above has seen the program react; asked straight after the click, it
  // could pass too early.
  EXPECT_FALSE(IsShown(tavimo.Control("RandomIntervalsBox")));
  EXPECT_TRUE(IsUppermostAtCentre(tavimo.Control("edit3")))
      << "the pause field lies over its group";
}

TEST_F(AutostopTest, ChoosingRandomDelays_ShowsTheDelayGroup_CountingSeven) {
  ASSERT_NO_FATAL_FAILURE(ShowDelayGroup());
  EXPECT_EQ(tavimo.Text("RandomIntervalsBox"), DelayCaption(7));
  EXPECT_TRUE(IsShown(tavimo.Control("edit3")));
}

TEST_F(AutostopTest, Generating_WithTheDefaults_Fills15LinesFrom10To500) {
  ASSERT_NO_FATAL_FAILURE(ShowDelayGroup());
  ClickSteadily(tavimo.Control("bsSkinButton1"));
  // The new count in the caption is the sign that the list has been filled, so the list is read
  // after it.
  EXPECT_TRUE(WaitUntil([&] { return tavimo.Text("RandomIntervalsBox") == DelayCaption(15); }))
      << "caption: " << Narrow(tavimo.Text("RandomIntervalsBox"));

  const std::wstring text = tavimo.Text("memoIntervals");
  // Lines accepts a last line with or without a break, so the break has to be checked on the raw
  // text.
  EXPECT_EQ(text.substr(text.size() - 2), L"\r\n") << "no line break after the last value";
  const std::vector<std::wstring> lines = Lines(text);
  ASSERT_EQ(lines.size(), 15u);
  for (const std::wstring& line : lines) {
    SCOPED_TRACE(Narrow(line));
    ASSERT_FALSE(line.empty());
    // std::stoi skips leading blanks and ignores what follows the number, so it would not notice
    // stray characters by itself.
    EXPECT_EQ(line.find_first_not_of(L"0123456789"), std::wstring::npos);
    const int value = std::stoi(line);
    EXPECT_GE(value, 10);
    EXPECT_LE(value, 500);
  }
}

TEST_F(AutostopTest, Generating_WithTheUpperBoundBelowTheLower_ShowsInvalidRange) {
  ASSERT_NO_FATAL_FAILURE(ShowDelayGroup());
  // Kept from before the click, to show that a refused range leaves the list as it was.
  const std::wstring list = tavimo.Text("memoIntervals");
  SetField("minInterval", L"500");
  SetField("maxInterval", L"10");
  ClickSteadily(tavimo.Control("bsSkinButton1"));

  HWND box = tavimo.WaitForMessageBox();
  EXPECT_EQ(Tavimo::MessageText(box), L"Invalid range !");
  tavimo.CloseMessageBox(box);
  EXPECT_EQ(tavimo.Text("memoIntervals"), list);
  EXPECT_EQ(tavimo.Text("RandomIntervalsBox"), DelayCaption(7));
}

TEST_F(AutostopTest, RandomPauses_AreTakenFromTheList) {
  ASSERT_NO_FATAL_FAILURE(ShowDelayGroup());
  // The last value has no line break, and the caption must count it all the same: 2, not 1.
  SetField("memoIntervals", L"300\r\n700");
  ASSERT_TRUE(WaitUntil([&] { return tavimo.Text("RandomIntervalsBox") == DelayCaption(2); }));
  constexpr int kClicks = 6;
  SetField("click", std::to_wstring(kClicks));
  SetField("edit1", L"0");
  SetField("edit2", L"1");
  // A run that made fixed pauses would show these.
  SetField("edit3", L"100");

  ClickTarget target;
  ReturnToTarget(target);
  ASSERT_TRUE(StartRunWithF2(tavimo));
  ASSERT_TRUE(WaitForRunToEnd(tavimo));
  ASSERT_TRUE(WaitForTargetToCatchUp(target));

  const std::vector<long long> presses = target.PressTimes(MouseButton::kLeft);
  // A lost press would merge two gaps into one, so the exact number is required before any gap is
  // judged; 6 presses give 5 gaps.
  ASSERT_EQ(presses.size(), static_cast<size_t>(kClicks));
  // A pause is never shorter than its delay; a loaded machine may make it
  // longer, but not so much that 300 and 700 could be confused.
  const auto isNear = [](double gap, double delay) {
    // Gaps of 270 to 500 ms count as 300, and 670 to 900 as 700. The ranges do not overlap, and a
    // pause near the 100 in edit3 fits neither.
    return gap >= delay - 30 && gap <= delay + 200;
  };
  for (size_t i = 1; i < presses.size(); ++i) {
    const double gap = MillisecondsBetween(presses[i - 1], presses[i]);
    // Gap i lies between presses i - 1 and i counted from zero, so the later click is number i + 1
    // counted from one.
    EXPECT_TRUE(isNear(gap, 300) || isNear(gap, 700))
        << "gap of " << gap << " ms before click " << i + 1;
  }
}

}  // namespace
}  // namespace e2e
