// Keyboard operation of the main window: the Tab order from "GO !" and the
// arrow keys in a button group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "tavimo.h"

namespace e2e {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tavimo.BringToFront();
    ASSERT_TRUE(WaitUntil([&] { return tavimo.Focused() == tavimo.Control("Button1"); }, 5s))
        << "focus on " << Describe(tavimo.Focused());
  }

  // Presses the key (with Shift if asked) once per stop and checks that the
  // focus visits the stops in order.
  void ExpectFocusVisits(const std::vector<std::pair<const char*, HWND>>& stops, bool shift) {
    for (const auto& [name, window] : stops) {
      if (shift) {
        KeyDown(VK_SHIFT);
      }
      PressKey(VK_TAB);
      if (shift) {
        KeyUp(VK_SHIFT);
      }
      ASSERT_TRUE(WaitUntil([&] { return tavimo.Focused() == window; }, 5s))
          << "expected the focus on " << name << ", it is on " << Describe(tavimo.Focused());
    }
  }

  std::vector<std::pair<const char*, HWND>> StartStateTabStops() const {
    // edit2 is disabled and the autostop settings hidden, so they are passed over.
    return {{"Button2", tavimo.Control("Button2")},
            {"PCheck1", tavimo.Control("PCheck1")},
            {"edit1", tavimo.Control("edit1")},
            {"click", tavimo.Control("click")},
            {"RadioGroup1's chosen item", tavimo.RadioItem("RadioGroup1", L"Left button")},
            {"Button1", tavimo.Control("Button1")}};
  }

  Tavimo tavimo;
};

TEST_F(KeyboardTest, Tab_VisitsTheShownEnabledControlsInTabOrder_BackToGo) {
  ExpectFocusVisits(StartStateTabStops(), false);
}

TEST_F(KeyboardTest, ShiftTab_VisitsThemInReverse) {
  std::vector<std::pair<const char*, HWND>> stops = StartStateTabStops();
  stops.pop_back();
  std::reverse(stops.begin(), stops.end());
  stops.push_back({"Button1", tavimo.Control("Button1")});
  ExpectFocusVisits(stops, true);
}

TEST_F(KeyboardTest, Arrows_MoveTheChoiceWithinTheButtonGroup) {
  const struct {
    WORD key;
    const wchar_t* chosen;
  } steps[] = {{VK_DOWN, L"Middle button"}, {VK_DOWN, L"Right button"}, {VK_UP, L"Middle button"}};
  Click(tavimo.RadioItem("RadioGroup1", L"Left button"));
  for (const auto& step : steps) {
    SCOPED_TRACE(Narrow(step.chosen));
    HWND item = tavimo.RadioItem("RadioGroup1", step.chosen);
    PressKey(step.key);
    EXPECT_TRUE(WaitUntil([&] { return tavimo.Focused() == item; }, 5s))
        << "focus on " << Describe(tavimo.Focused());
    EXPECT_EQ(CheckState(item), BST_CHECKED);
  }
  EXPECT_EQ(CheckState(tavimo.RadioItem("RadioGroup1", L"Left button")), BST_UNCHECKED);
}

}  // namespace
}  // namespace e2e
