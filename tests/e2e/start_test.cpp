// A fresh start of Tavimo: the window, every control's place, text and
// state, the hotkeys it holds, a second copy, and the end of the program.
#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "tavimo.h"

namespace e2e {
namespace {

// How each control of the layout must look right after start. The place is
// left, top, width and height in the client area of the control's parent.
struct ControlCase {
  const char* name;
  const wchar_t* windowClass;  // nullptr: any (the panels)
  const wchar_t* text;
  RECT place;
  bool shown;
  bool enabled;
  // A label sized to its text: its width follows the font at hand, which is
  // not the designed one where that font is missing (under Wine).
  bool widthFollowsText = false;
};

// How far the width of a label sized to its text may stray from the design.
constexpr int kTextWidthSlack = 10;

constexpr RECT Place(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

const ControlCase kStartState[] = {
    {"Label1", L"Static", L"Number of clicks", Place(26, 18, 79, 13), true, true, true},
    {"Label2", L"Static", L"Click interval", Place(26, 40, 60, 13), true, true, true},
    {"Label3", L"Static", L"miliseconds", Place(190, 42, 54, 13), true, true, true},
    {"Label5", L"Static", L"clicks", Place(190, 64, 27, 13), true, true, true},
    {"Label6", L"Static", L"www.orvenn.example.com", Place(88, 222, 265, 21), true, true},
    {"Label4", L"Static", L"Autostop every", Place(26, 64, 71, 13), true, true, true},
    {"Label10", L"Static", L"Note: Press ESCAPE stop the clicker or F2 to start it",
     Place(100, 246, 245, 13), true, true, true},
    {"Label9", L"Static", L"    ", Place(6, 176, 433, 21), true, true},
    {"autostopBox", L"Button", L"Autostop options", Place(6, 84, 191, 91), false, true},
    {"Button1", L"Button", L"GO !", Place(144, 198, 75, 25), true, true},
    {"Button2", L"Button", L"STOP", Place(224, 198, 75, 25), true, true},
    {"PCheck1", L"Button", L"", Place(4, 58, 21, 25), true, true},
    {"edit1", L"Edit", L"100", Place(110, 38, 77, 18), true, true},
    {"edit2", L"Edit", L"1", Place(110, 62, 77, 18), true, false},
    {"click", L"Edit", L"100", Place(110, 14, 77, 18), true, true},
    {"RadioGroup1", L"Button", L"Button to click", Place(286, 10, 149, 71), true, true},
    {"edit3", L"Edit", L"100", Place(56, 108, 77, 18), false, true},
    {"RandomIntervalsBox", L"Button", L"Random delays (7 in list) [miliseconds]",
     Place(206, 84, 229, 91), false, true},
    // Inside the hidden group: in place, but not shown with it.
    {"Panel1", nullptr, L"", Place(1, 23, 77, 67), false, true},
    {"memoIntervals", L"Edit", L"100\r\n200\r\n400\r\n500\r\n760\r\n2500\r\n16000",
     Place(0, 0, 58, 67), false, true},
    {"bsSkinScrollBar1", L"ScrollBar", L"", Place(58, 0, 19, 67), false, true},
    {"Panel2", nullptr, L"", Place(78, 23, 150, 67), false, true},
    {"Label7", L"Static", L"Range:", Place(4, 28, 35, 13), false, true, true},
    {"Label8", L"Static", L"How many?", Place(4, 51, 56, 13), false, true, true},
    {"Label11", L"Static", L"-", Place(91, 24, 8, 19), false, true, true},
    {"bsSkinButton1", L"Button", L"Generate random delays", Place(1, 1, 148, 13), false, true},
    {"minInterval", L"Edit", L"10", Place(47, 25, 43, 18), false, true},
    {"maxInterval", L"Edit", L"500", Place(99, 25, 43, 18), false, true},
    {"maxIntervals", L"Edit", L"15", Place(73, 47, 43, 18), false, true},
};

std::string PlaceText(const RECT& r) {
  return std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

class StartTest : public ::testing::Test {
 protected:
  Tavimo tavimo;
};

TEST_F(StartTest, Window_ShowsTheTitleAtItsPlace_AndTheApplicationWindowCarriesIt) {
  HWND window = tavimo.Window();
  EXPECT_EQ(Text(window), kTavimoTitle);
  SIZE client = ClientSize(window);
  EXPECT_EQ(client.cx, 442);
  EXPECT_EQ(client.cy, 267);
  RECT frame = ScreenRect(window);
  EXPECT_EQ(frame.left, 379);
  EXPECT_EQ(frame.top, 198);

  HWND application = tavimo.ApplicationWindow();
  ASSERT_NE(application, nullptr) << "the main window has no owner";
  EXPECT_EQ(Text(application), kTavimoTitle);
}

TEST_F(StartTest, EveryControl_HasItsPlaceTextAndStartState) {
  for (const ControlCase& c : kStartState) {
    SCOPED_TRACE(c.name);
    HWND control = tavimo.Control(c.name);
    if (c.windowClass != nullptr) {
      EXPECT_EQ(ClassName(control), c.windowClass);
    }
    EXPECT_EQ(Text(control), c.text);
    RECT place = RectInParent(control);
    if (c.widthFollowsText) {
      int width = place.right - place.left;
      EXPECT_NEAR(width, c.place.right - c.place.left, kTextWidthSlack);
      place.right = place.left + (c.place.right - c.place.left);
    }
    EXPECT_EQ(PlaceText(place), PlaceText(c.place));
    EXPECT_EQ(IsShown(control), c.shown);
    EXPECT_EQ(IsEnabled(control), c.enabled);
  }
}

TEST_F(StartTest, ChoicesAndLimits_HaveTheirStartValues) {
  EXPECT_EQ(CheckState(tavimo.Control("PCheck1")), BST_UNCHECKED);

  // The pause field lies over the blanks of this item.
  const std::wstring kFixedPauseItem = L"For" + std::wstring(30, L' ') + L"miliseconds";
  struct ItemCase {
    const char* group;
    const wchar_t* caption;
    LRESULT state;
  };
  const ItemCase items[] = {
      {"RadioGroup1", L"Left button", BST_CHECKED},
      {"RadioGroup1", L"Middle button", BST_UNCHECKED},
      {"RadioGroup1", L"Right button", BST_UNCHECKED},
      {"autostopBox", kFixedPauseItem.c_str(), BST_CHECKED},
      {"autostopBox", L"Random delays", BST_UNCHECKED},
  };
  for (const ItemCase& c : items) {
    SCOPED_TRACE(std::string(c.group) + " / " + Narrow(c.caption));
    EXPECT_EQ(CheckState(tavimo.RadioItem(c.group, c.caption)), c.state);
  }

  struct LimitCase {
    const char* name;
    LRESULT limit;
  };
  const LimitCase limits[] = {{"minInterval", 6}, {"maxInterval", 6}, {"maxIntervals", 4}};
  for (const LimitCase& c : limits) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendMessageW(tavimo.Control(c.name), EM_GETLIMITTEXT, 0, 0), c.limit);
  }
}

TEST_F(StartTest, GoButton_HoldsTheFocus) {
  HWND go = tavimo.Control("Button1");
  EXPECT_TRUE(WaitUntil([&] { return tavimo.Focused() == go; }, 5s))
      << "focus on " << Describe(tavimo.Focused());
}

TEST_F(StartTest, F2_IsHeld_AndEscapeIsFree) {
  EXPECT_FALSE(IsHotKeyFree(VK_F2));
  EXPECT_TRUE(IsHotKeyFree(VK_ESCAPE));
}

TEST_F(StartTest, SecondCopy_ShowsItsWindow_ButDoesNotGetF2) {
  {
    Tavimo second;
    EXPECT_EQ(Text(second.Window()), kTavimoTitle);
    EXPECT_NE(second.Window(), tavimo.Window());
    EXPECT_EQ(tavimo.CloseAndWait(), 0u);
    // Had the second copy taken F2, the key would still be held now.
    EXPECT_TRUE(IsHotKeyFree(VK_F2));
    EXPECT_EQ(second.CloseAndWait(), 0u);
  }
  EXPECT_TRUE(IsHotKeyFree(VK_F2));
}

TEST_F(StartTest, Closing_EndsWithExitCodeZero_AndFreesF2) {
  ASSERT_FALSE(IsHotKeyFree(VK_F2));
  EXPECT_EQ(tavimo.CloseAndWait(), 0u);
  EXPECT_TRUE(IsHotKeyFree(VK_F2));
}

}  // namespace
}  // namespace e2e
