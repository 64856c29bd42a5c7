// TqethHotKey against the fake system: its states (Off, Waiting, Held), what
// it asks of the system in each, and how presses reach its event.
#include <gtest/gtest.h>

#include <memory>

#include "fake_system.h"
#include "layout.h"
#include "qethHotKey.h"
#include "sysutils.h"

namespace {

// Runs the hot key component against a fake system and checks its state after each write to
// Enabled and Key, and after Loaded. Off means not enabled, Waiting means enabled without holding
// a key, and Held means that the system accepted the combination. Components are made through
// MakeHotKey, which counts their events, and PressAndPump sends a press all the way to the
// handler. The tests keep the components as locals, so they are destroyed before the fixture's
// fake, which their destructors still call.
class HotKeyTest : public ::testing::Test {
 protected:
  // A component with its events counted in `events`.
  std::unique_ptr<TqethHotKey> MakeHotKey(TComponent* owner = nullptr) {
    auto hotKey = std::make_unique<TqethHotKey>(owner);
    // The handler needs an address that stays valid after the unique_ptr is moved out to the
    // caller.
    TqethHotKey* raw = hotKey.get();
    hotKey->SetOnHotKey([this, raw](TComponent* Sender) {
      EXPECT_EQ(Sender, raw);
      ++events[raw];
    });
    return hotKey;
  }

  // Counts both kinds of call together, so comparing the number before and after a step shows that
  // it asked the system for nothing.
  int HotKeyCalls() const {
    return fake.CountCalls([](const FakeSystem::Call& call) {
      return call.name == "RegisterHotKey" || call.name == "UnregisterHotKey";
    });
  }

  // Presses the combination and runs the UI thread's pump once.
  bool PressAndPump(unsigned modifiers, unsigned vk) {
    // The result tells whether anybody took the key and is read before the pump runs, since a
    // handler may change who holds it.
    const bool taken = fake.Press(modifiers, vk);
    fake.DispatchPosted();
    return taken;
  }

  FakeSystem fake;
  // Keyed by component; looking up one whose event never came yields 0.
  std::map<TqethHotKey*, int> events;
};

TEST_F(HotKeyTest, Create_IsWaitingWithKeyZero_AndMakesNoSystemWindow) {
  auto hotKey = MakeHotKey();
  EXPECT_TRUE(hotKey->Enabled());
  EXPECT_EQ(hotKey->Key(), 0);
  EXPECT_FALSE(hotKey->Registered());
  ASSERT_NE(hotKey->HotKeyWindow(), nullptr);
  // Asks HandleAllocated because Handle() would itself make the window.
  EXPECT_FALSE(hotKey->HotKeyWindow()->HandleAllocated());
  // Construction looks up the desktop as parent but creates nothing until a key has to be
  // registered.
  EXPECT_EQ(fake.Trace(), (std::vector<std::string>{"GetDesktopWindow()"}));
}

struct DecodeCase {
  const char* name;
  TShortCut key;
  unsigned modifiers;
  unsigned vk;
};

TEST_F(HotKeyTest, SetKey_RegistersDecodedCombination_OnItsOwnWindowUnderTheDesktop) {
  // The low byte is the key, and the shift, control and alt bits become system flags: 4 + 2 = 6
  // for Ctrl+Shift, and 7 with Alt. Bits 8 to 12 are dropped, so 369, which is 0x171, becomes
  // 0x71, or 113.
  const DecodeCase cases[] = {
      {"Escape", 27, 0, 27},
      {"F2", 113, 0, 113},
      {"Shift", scShift | 65, os::MOD_SHIFT, 65},
      {"Ctrl", scCtrl | 65, os::MOD_CONTROL, 65},
      {"Alt", scAlt | 65, os::MOD_ALT, 65},
      {"Ctrl+Shift", scCtrl | scShift | 65, 6, 65},
      {"all three modifiers", scCtrl | scShift | scAlt | 65, 7, 65},
      {"bits 8 to 12 dropped", 369, 0, 113},
      {"all of bits 8 to 12 dropped", 0x1F71, 0, 113},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fake.ClearCalls();
    // Destroyed at the end of each pass, which frees the key; three rows register plain 113 and
    // would otherwise refuse one another.
    auto hotKey = MakeHotKey();
    hotKey->SetKey(c.key);

    ASSERT_TRUE(hotKey->Registered());
    const os::WindowHandle window = hotKey->HotKeyWindow()->Handle();
    // The expected text is built from the real handle, so a row does not depend on how many
    // windows came before it.
    EXPECT_EQ(fake.Trace({"RegisterHotKey"}),
              (std::vector<std::string>{FakeSystem::Call{
                  "RegisterHotKey", {static_cast<std::int64_t>(window), 0, c.modifiers, c.vk}, 1}
                                            .Text()}));
    EXPECT_EQ(fake.Holder(c.modifiers, c.vk), window);
    EXPECT_EQ(fake.WindowParent(window), FakeSystem::DesktopWindow);
  }
}

TEST_F(HotKeyTest, Press_RaisesOnlyTheHoldersEvent_AndPassesTheMessageOn) {
  auto escape = MakeHotKey();
  auto f2 = MakeHotKey();
  escape->SetKey(27);
  f2->SetKey(113);
  ASSERT_TRUE(escape->Registered());
  ASSERT_TRUE(f2->Registered());
  // Separate windows let both components use id 0 without a clash.
  EXPECT_NE(escape->HotKeyWindow()->Handle(), f2->HotKeyWindow()->Handle());

  fake.ClearCalls();
  EXPECT_TRUE(PressAndPump(0, 113));
  EXPECT_EQ(events[f2.get()], 1);
  EXPECT_EQ(events[escape.get()], 0);
  // F2 made its window second, hence 0x1001; 0x710000 is key 113 in the high word. Escape's window
  // must see nothing.
  EXPECT_EQ(fake.Trace(), (std::vector<std::string>{"DefWindowProc(0x1001,0x312,0,0x710000)"}));

  EXPECT_TRUE(PressAndPump(0, 27));
  EXPECT_TRUE(PressAndPump(0, 27));
  EXPECT_EQ(events[f2.get()], 1);
  EXPECT_EQ(events[escape.get()], 2);
}

TEST_F(HotKeyTest, EnabledTrue_MakesNoCall_WhenHeld) {
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  ASSERT_TRUE(hotKey->Registered());
  const int before = HotKeyCalls();
  hotKey->SetEnabled(true);
  EXPECT_EQ(HotKeyCalls(), before);
  EXPECT_TRUE(hotKey->Registered());
}

TEST_F(HotKeyTest, EnabledTrue_AsksAgain_WhenWaitingAfterARefusal) {
  ASSERT_TRUE(fake.HoldByOtherProgram(0, 113));
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  EXPECT_FALSE(hotKey->Registered());
  EXPECT_TRUE(hotKey->Enabled()) << "a refusal leaves Enabled as written";

  // Writing the value it already has still asks again while the key is not held: the refusal in
  // SetKey and this one make two calls.
  hotKey->SetEnabled(true);
  EXPECT_EQ(fake.CountCalls("RegisterHotKey"), 2);
  EXPECT_FALSE(hotKey->Registered());

  fake.ReleaseByOtherProgram(0, 113);
  EXPECT_FALSE(hotKey->Registered()) << "nothing asks again by itself";
  hotKey->SetEnabled(true);
  EXPECT_TRUE(hotKey->Registered());
  EXPECT_EQ(fake.Holder(0, 113), hotKey->HotKeyWindow()->Handle());
}

TEST_F(HotKeyTest, EnabledFalse_MakesNoCall_WhenNothingIsHeld) {
  auto waiting = MakeHotKey();
  waiting->SetEnabled(false);
  // The first write leaves Waiting and the second repeats Off; neither holds a key, so there is
  // nothing to unregister.
  waiting->SetEnabled(false);  // now Off
  EXPECT_EQ(HotKeyCalls(), 0);
  EXPECT_FALSE(waiting->Enabled());
  EXPECT_EQ(fake.WindowCount(), 0);
}

TEST_F(HotKeyTest, EnabledFalse_GivesTheHeldCombinationBack) {
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  hotKey->SetEnabled(false);
  EXPECT_FALSE(hotKey->Registered());
  EXPECT_FALSE(fake.IsHeld(0, 113));
  EXPECT_EQ(fake.Trace({"UnregisterHotKey"}),
            (std::vector<std::string>{"UnregisterHotKey(0x1000,0)"}));

  // Once given back, the press is not taken and goes to the focused program.
  EXPECT_FALSE(PressAndPump(0, 113));
  EXPECT_EQ(events[hotKey.get()], 0);
  EXPECT_EQ(fake.KeysToFocusedProgram(), (std::vector<std::pair<unsigned, unsigned>>{{0, 113}}));
}

TEST_F(HotKeyTest, SetKey_ToItsCurrentValue_DoesNothing_EvenWhenWaiting) {
  auto fresh = MakeHotKey();
  // A new component already has key 0, so this is no change and registers nothing.
  fresh->SetKey(0);
  EXPECT_EQ(HotKeyCalls(), 0);
  EXPECT_EQ(fake.WindowCount(), 0);

  ASSERT_TRUE(fake.HoldByOtherProgram(0, 113));
  auto refused = MakeHotKey();
  refused->SetKey(113);
  fake.ReleaseByOtherProgram(0, 113);
  const int before = HotKeyCalls();
  // The key is free by now, so a request would succeed; the unchanged value alone keeps SetKey
  // from asking. Retrying takes SetEnabled(true) or Loaded.
  refused->SetKey(113);
  EXPECT_EQ(HotKeyCalls(), before);
  EXPECT_FALSE(refused->Registered());
}

TEST_F(HotKeyTest, SetKey_WhileDisabled_Stores_AndTheNextEnableRegistersIt) {
  auto hotKey = MakeHotKey();
  hotKey->SetEnabled(false);
  hotKey->SetKey(27);
  EXPECT_EQ(hotKey->Key(), 27);
  // While disabled the key is just stored; it reaches the system at the enabling write below.
  EXPECT_EQ(HotKeyCalls(), 0);

  hotKey->SetEnabled(true);
  EXPECT_TRUE(hotKey->Registered());
  EXPECT_EQ(fake.Trace({"RegisterHotKey"}),
            (std::vector<std::string>{"RegisterHotKey(0x1000,0,0,27)"}));
}

TEST_F(HotKeyTest, SetKey_OnHeld_MovesToTheNewCombination) {
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  hotKey->SetKey(scCtrl | 113);
  EXPECT_TRUE(hotKey->Registered());
  EXPECT_FALSE(fake.IsHeld(0, 113));
  EXPECT_EQ(fake.Holder(os::MOD_CONTROL, 113), hotKey->HotKeyWindow()->Handle());
  // The old combination goes back before the new one is asked for. Both use window 0x1000 and id
  // 0, and a window cannot register a second combination under an id in use.
  EXPECT_EQ(
      fake.Trace({"RegisterHotKey", "UnregisterHotKey"}),
      (std::vector<std::string>{"RegisterHotKey(0x1000,0,0,113)", "UnregisterHotKey(0x1000,0)",
                                "RegisterHotKey(0x1000,0,2,113)"}));
}

TEST_F(HotKeyTest, SetKey_OnHeldToARefusedCombination_LeavesItWaitingHoldingNeither) {
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  ASSERT_TRUE(fake.HoldByOtherProgram(0, 27));
  hotKey->SetKey(27);
  EXPECT_TRUE(hotKey->Enabled());
  // The old key was given up before the refusal and is not taken back, so the component ends with
  // neither.
  EXPECT_FALSE(hotKey->Registered());
  EXPECT_FALSE(fake.IsHeld(0, 113));
  // Zero because the holder is another program and has no window here.
  EXPECT_EQ(fake.Holder(0, 27), 0u);
}

TEST_F(HotKeyTest, WindowProc_PassesEveryMessageOn_RaisingTheEventOnlyForHotKeyWithAHandler) {
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  TWndMethod& windowProc = hotKey->HotKeyWindow()->WindowProc;

  TMessage other{0x0400, 5, 6, 0};
  // Called directly with a message that is not a hot key, which must reach the default handler
  // without raising the event.
  windowProc(other);
  EXPECT_EQ(events[hotKey.get()], 0);

  // With no handler set, a press must neither fail nor swallow the message.
  hotKey->SetOnHotKey(nullptr);
  EXPECT_TRUE(PressAndPump(0, 113));

  EXPECT_EQ(fake.Trace({"DefWindowProc"}),
            (std::vector<std::string>{"DefWindowProc(0x1000,0x400,5,0x6)",
                                      "DefWindowProc(0x1000,0x312,0,0x710000)"}));
}

TEST_F(HotKeyTest, Loaded_RegistersOnlyWhenWaiting) {
  // Off: stored Enabled false, then Key, as a layout writes them.
  auto off = MakeHotKey();
  // Disabled before the key is written; in the reverse order, SetKey would register 27 at once.
  off->SetEnabled(false);
  off->SetKey(27);
  off->Loaded();
  EXPECT_FALSE(off->Registered());
  EXPECT_FALSE(off->HotKeyWindow()->HandleAllocated()) << "no system window until enabled";

  // Waiting after a refusal while loading: Loaded asks again.
  ASSERT_TRUE(fake.HoldByOtherProgram(0, 115));
  auto refused = MakeHotKey();
  refused->SetKey(115);
  // Freed before Loaded, so that success below can come only from Loaded asking again.
  fake.ReleaseByOtherProgram(0, 115);
  refused->Loaded();
  EXPECT_TRUE(refused->Registered());

  // Held: nothing more.
  const int before = HotKeyCalls();
  refused->Loaded();
  EXPECT_EQ(HotKeyCalls(), before);

  // Enabled left true with Key 0: Loaded registers key 0.
  auto keyZero = MakeHotKey();
  // Key 0 is not treated as "no key": an enabled component registers it like another value.
  keyZero->Loaded();
  EXPECT_TRUE(keyZero->Registered());
  EXPECT_TRUE(fake.IsHeld(0, 0));
}

TEST_F(HotKeyTest, Destroy_OfHeld_GivesTheKeyBackBeforeFreeingTheWindow) {
  auto owner = std::make_unique<TComponent>(nullptr);
  // The owner will delete the component, so the unique_ptr must let go of it or it would be
  // deleted twice.
  TqethHotKey* hotKey = MakeHotKey(owner.get()).release();
  hotKey->SetKey(113);
  ASSERT_TRUE(hotKey->Registered());
  fake.ClearCalls();

  owner.reset();
  // Unregistering needs the window's handle, so it has to come before the window is destroyed.
  EXPECT_EQ(fake.Trace(),
            (std::vector<std::string>{"UnregisterHotKey(0x1000,0)", "DestroyWindow(0x1000)"}));
  EXPECT_EQ(fake.WindowCount(), 0);

  auto other = MakeHotKey();
  other->SetKey(113);
  EXPECT_TRUE(other->Registered());
}

TEST_F(HotKeyTest, Destroy_WithoutSystemWindow_MakesNoCall) {
  MakeHotKey().reset();
  EXPECT_EQ(fake.Trace(), (std::vector<std::string>{"GetDesktopWindow()"}));
}

TEST_F(HotKeyTest, Designing_NeverRegistersAndHasNoWindow) {
  TComponent owner(nullptr);
  // Set before the component is made, because the missing window is already settled at
  // construction.
  owner.SetDesigning(true);
  auto hotKey = MakeHotKey(&owner);
  EXPECT_EQ(hotKey->HotKeyWindow(), nullptr);

  hotKey->SetKey(113);
  hotKey->SetEnabled(false);
  hotKey->SetEnabled(true);
  hotKey->Loaded();
  EXPECT_EQ(hotKey->Key(), 113);
  EXPECT_TRUE(hotKey->Enabled());
  EXPECT_FALSE(hotKey->Registered());
  // Destroyed ahead of its owner, so the check below also covers the destructor. Not even the
  // desktop was looked up.
  hotKey.reset();
  EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(HotKeyTest, FailingSystemWindow_PassesOut_WithTheValueStored) {
  fake.SetCreateWindowError(1400);
  auto hotKey = MakeHotKey();
  // The key is stored before the window is made, so the failure leaves Key at 113 with nothing
  // registered.
  EXPECT_THROW(hotKey->SetKey(113), EOSError);
  EXPECT_EQ(hotKey->Key(), 113);
  EXPECT_FALSE(hotKey->Registered());
  // Loaded finds the component still waiting, tries again and lets the same error out.
  EXPECT_THROW(hotKey->Loaded(), EOSError);

  fake.SetCreateWindowError(0);
  // Once windows can be made again, enabling picks up the stored 113 without a new SetKey.
  hotKey->SetEnabled(true);
  EXPECT_TRUE(hotKey->Registered());
}

// A layout stores Enabled (only when false), Key and OnHotKey, in that order,
// and the loader calls Loaded once everything is read.
struct LayoutCase {
  const char* name;
  const char* properties;
  int registerCalls;
  bool held;
};

TEST_F(HotKeyTest, LoadLayout_RegistersOnlyWhatTheStoredPropertiesAskFor) {
  // The loader must know the class before it meets its name in the layout.
  RegisterQethHotKeyClass();
  const LayoutCase cases[] = {
      {"stored disabled", "Enabled = False\n Key = 27\n", 0, false},
      {"left enabled: Key registers, Loaded adds nothing", "Key = 113\n", 1, true},
      {"left enabled with key 0: Loaded registers it", "Key = 0\n", 1, true},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    fake.ClearCalls();
    TForm form(nullptr);
    TqethHotKey* hotKey = nullptr;
    int pressed = 0;
    LayoutBindings bindings;
    // Binds the layout's object name to the pointer, which LoadLayout fills in; the handler is
    // bound by name in the same way.
    bindings.Field("qethHotKey1", hotKey);
    bindings.notifyHandlers["qethHotKey1HotKey"] = [&](TComponent*) { ++pressed; };
    LoadLayout(form,
               std::string("object Form1: TForm1\n object qethHotKey1: TqethHotKey\n") +
                   c.properties + " OnHotKey = qethHotKey1HotKey\n end\nend\n",
               bindings);

    ASSERT_NE(hotKey, nullptr);
    EXPECT_EQ(hotKey->Owner(), &form);
    EXPECT_EQ(fake.CountCalls("RegisterHotKey"), c.registerCalls);
    EXPECT_EQ(hotKey->Registered(), c.held);
    EXPECT_EQ(fake.CountCalls("CreateHiddenWindow"), c.held ? 1 : 0);
    // Registers the row stored as disabled and changes nothing for the held ones, so the press
    // below reaches the handler in each row.
    hotKey->SetEnabled(true);
    // Key() can serve as the plain key code because none of the rows stores modifier bits.
    EXPECT_TRUE(PressAndPump(0, hotKey->Key()));
    EXPECT_EQ(pressed, 1);
  }
}

TEST_F(HotKeyTest, LoadLayout_RefusesAKeyBeyond16Bits) {
  RegisterQethHotKeyClass();
  TForm form(nullptr);
  TqethHotKey* hotKey = nullptr;
  LayoutBindings bindings;
  bindings.Field("qethHotKey1", hotKey);
  // The largest 16-bit value is 65535, so 65536 is the first that does not fit; it must be refused
  // rather than cut to 0.
  EXPECT_THROW(LoadLayout(form,
                          "object Form1: TForm1\n object qethHotKey1: TqethHotKey\n"
                          "  Key = 65536\n end\nend\n",
                          bindings),
               ELayoutError);
}

// The main window's F2 handler starts a run: it takes Escape and gives F2
// back from inside F2's own event; Escape's handler does the reverse.
TEST_F(HotKeyTest, Handler_WritingEnabledOfBothInstances_SwitchesTheKeys) {
  auto escape = MakeHotKey();
  auto f2 = MakeHotKey();
  // Disabled before its key is written, so Escape starts with neither a registration nor a window.
  escape->SetEnabled(false);
  escape->SetKey(27);
  f2->SetKey(113);
  int f2Events = 0, escapeEvents = 0;
  f2->SetOnHotKey([&](TComponent*) {
    ++f2Events;
    // Takes Escape before giving F2 back, all while F2's own message is still being handled.
    escape->SetEnabled(true);
    f2->SetEnabled(false);
  });
  escape->SetOnHotKey([&](TComponent*) {
    ++escapeEvents;
    escape->SetEnabled(false);
    f2->SetEnabled(true);
  });

  fake.ClearCalls();
  EXPECT_TRUE(PressAndPump(0, 113));
  EXPECT_EQ(f2Events, 1);
  EXPECT_TRUE(escape->Registered());
  EXPECT_FALSE(f2->Registered());
  // Escape's window is made here, on its first registration, which is why it gets 0x1001 after
  // F2's 0x1000.
  EXPECT_EQ(fake.Trace(),
            (std::vector<std::string>{"CreateHiddenWindow(0x10)", "RegisterHotKey(0x1001,0,0,27)",
                                      "UnregisterHotKey(0x1000,0)",
                                      "DefWindowProc(0x1000,0x312,0,0x710000)"}))
      << "the message is passed on after the handler returns";

  EXPECT_FALSE(PressAndPump(0, 113)) << "F2 reaches the focused program during a run";
  EXPECT_EQ(f2Events, 1);

  // Escape's handler undoes the switch, so the F2 press after it starts the cycle again.
  EXPECT_TRUE(PressAndPump(0, 27));
  EXPECT_EQ(escapeEvents, 1);
  EXPECT_FALSE(escape->Registered());
  EXPECT_TRUE(f2->Registered());

  EXPECT_TRUE(PressAndPump(0, 113));
  EXPECT_EQ(f2Events, 2);
}

// A handler that runs a nested message loop (a modal box) gets a second
// press inside the first call.
TEST_F(HotKeyTest, Press_DuringANestedLoopOfTheHandler_RaisesTheEventAgainInside) {
  auto hotKey = MakeHotKey();
  hotKey->SetKey(113);
  int depth = 0, deepest = 0, calls = 0;
  hotKey->SetOnHotKey([&](TComponent*) {
    ++depth;
    ++calls;
    deepest = std::max(deepest, depth);
    // Limits the nesting to one level: the first call presses again at depth 1, the second runs at
    // depth 2 and returns.
    if (calls == 1)
      PressAndPump(0, 113);
    --depth;
  });
  EXPECT_TRUE(PressAndPump(0, 113));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(deepest, 2);
  // Both messages are passed on, the inner one before the outer handler has returned.
  EXPECT_EQ(fake.CountCalls("DefWindowProc"), 2);
}

}  // namespace
