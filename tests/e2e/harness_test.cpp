// The driver against our own click target, with no Tavimo involved: if
// these fail, the harness is at fault, not the program under test.
#include <gtest/gtest.h>

#include "click_target_client.h"
#include "driver.h"

namespace e2e {
namespace {

// Each target test sends real input through the driver and then polls the target's counts, because
// the input arrives some time after the call that sent it. The hotkey test needs no target and
// relies on trial registrations alone.
struct ButtonCase {
  const char* name;
  MouseButton button;
};

TEST(ClickTarget, CountsEachButtonsPressesAndReleases_InTimeOrder) {
  ClickTarget target;
  const ButtonCase cases[] = {{"left", MouseButton::kLeft},
                              {"middle", MouseButton::kMiddle},
                              {"right", MouseButton::kRight}};
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAt(Centre(target.Window()), c.button);
    ClickAt(Centre(target.Window()), c.button);
    // The release ends a click, so two releases mean both presses have been counted too.
    EXPECT_TRUE(WaitUntil([&] { return target.Releases(c.button) == 2; }));
    EXPECT_EQ(target.Presses(c.button), 2);
  }
  const std::vector<TargetEvent>& events = target.Events();
  // 3 buttons * 2 clicks * (press + release) = 12.
  ASSERT_EQ(events.size(), 12u);
  for (size_t i = 1; i < events.size(); ++i) {
    EXPECT_LE(events[i - 1].time, events[i].time) << "event " << i;
    EXPECT_EQ(events[i].kind, i % 2 == 0 ? TargetEvent::Kind::kDown : TargetEvent::Kind::kUp)
        << "event " << i;
  }
}

TEST(ClickTarget, CountsKeysPressed_WhileInFront) {
  ClickTarget target;
  PressKey(VK_ESCAPE);
  PressKey(VK_F2);
  PressKey(VK_F2);
  // Escape was typed first, so its count is final once the second F2 has come.
  EXPECT_TRUE(WaitUntil([&] { return target.KeyPresses(VK_F2) == 2; }));
  EXPECT_EQ(target.KeyPresses(VK_ESCAPE), 1);
}

TEST(ClickTarget, StampsEventsWithTheDriversClock) {
  ClickTarget target;
  long long before = Now();
  ClickAt(Centre(target.Window()));
  ASSERT_TRUE(WaitUntil([&] { return target.Releases(MouseButton::kLeft) == 1; }));
  long long after = Now();
  long long pressed = target.PressTimes(MouseButton::kLeft).at(0);
  EXPECT_LE(before, pressed);
  EXPECT_LE(pressed, after);
}

TEST(HotKeys, HeldCombination_IsNotFree_UntilReleased) {
  // If another program held F9, the HeldHotKey below would throw.
  ASSERT_TRUE(IsHotKeyFree(VK_F9));
  {
    HeldHotKey held(VK_F9);
    EXPECT_FALSE(IsHotKeyFree(VK_F9));
    // Modifiers are part of the combination, so holding plain F9 leaves Shift+F9 free.
    EXPECT_TRUE(IsHotKeyFree(VK_F9, MOD_SHIFT));
  }
  EXPECT_TRUE(IsHotKeyFree(VK_F9));
}

}  // namespace
}  // namespace e2e
