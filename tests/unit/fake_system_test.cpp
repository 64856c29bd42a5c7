// The fake system answers like Windows where the program's tests rely on it.
#include "fake_system.h"

#include <gtest/gtest.h>

#include <thread>

#include "sysutils.h"

namespace {

// Tests the fake that stands in for Windows: its installation, call trace, clock, hot keys,
// message queue, windows and timing depth. Messages travel in two steps, as Press only posts to
// the window holding the combination, and DispatchPosted later delivers to that window's receiver
// on the calling thread. This receiver stores each message with the thread it came on, then runs
// an optional callback, which therefore already sees the current message counted. The two vectors
// grow together, so equal indexes belong to the same message.
class RecordingReceiver : public os::WindowReceiver {
 public:
  void ReceiveMessage(os::WindowHandle window, os::TMessage& message) override {
    received.push_back({window, message.Msg, message.WParam, message.LParam});
    threads.push_back(std::this_thread::get_id());
    if (onMessage)
      onMessage();
  }
  struct Received {
    os::WindowHandle window;
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::vector<Received> received;
  std::vector<std::thread::id> threads;
  std::function<void()> onMessage;
};

class FakeSystemTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so clock, handles, held keys and
  // recorded calls start afresh.
  FakeSystem fake;
  RecordingReceiver receiver;
};

TEST_F(FakeSystemTest, Sys_ReturnsTheInstalledFake) {
  EXPECT_EQ(&os::Sys(), &fake);
  EXPECT_EQ(FakeSystem::Current(), &fake);
}

TEST(FakeSystemInstall, Destructor_Uninstalls) {
  { FakeSystem fake; }
  EXPECT_EQ(FakeSystem::Current(), nullptr);
}

// Suites whose names end in DeathTest are run first by GoogleTest, ahead of tests that may have
// started threads.
TEST(FakeSystemDeathTest, SecondFake_Aborts_WhileOneIsInstalled) {
  FakeSystem fake;
  // The statement runs in a child process, so the abort does not end this one, and the quoted text
  // is looked for in the child's error output.
  EXPECT_DEATH({ FakeSystem second; }, "installed already");
}

TEST(FakeSystemDeathTest, Sys_Aborts_WhenNoFakeIsInstalled) {
  EXPECT_DEATH(os::Sys(), "no FakeSystem installed");
}

TEST_F(FakeSystemTest, Trace_WritesFlagsAndHandlesInHexAndCountsInDecimal) {
  // The first value is 7 and each request raises it by 1, which is why the two mouse events below
  // carry 7 and then 8.
  fake.SetMessageExtraInfo(7, 1);
  // The extra info is an argument and is evaluated first, so its call stands before mouse_event in
  // the trace.
  fake.mouse_event(os::MOUSEEVENTF_LEFTDOWN, 0, 0, 0, fake.GetMessageExtraInfo());
  fake.mouse_event(os::MOUSEEVENTF_LEFTUP, 0, 0, 0, fake.GetMessageExtraInfo());
  fake.Sleep(10);
  fake.MessageBeep(os::MB_ICONASTERISK);
  const os::WindowHandle window = fake.CreateHiddenWindow(fake.GetDesktopWindow(), receiver);
  // The modifiers appear in decimal: control 2 and shift 4 give 6.
  fake.RegisterHotKey(window, 0, os::MOD_CONTROL | os::MOD_SHIFT, 65);
  // 0x710000 is key 0x71 in the high word with no modifiers in the low word, the form Windows uses
  // for this message.
  os::TMessage hotKey{os::WM_HOTKEY, 0, 0x710000, 0};
  fake.DefWindowProc(window, hotKey);

  EXPECT_EQ(fake.Trace(), (std::vector<std::string>{
                              "GetMessageExtraInfo()",
                              "mouse_event(0x2,0,0,0,7)",
                              "GetMessageExtraInfo()",
                              "mouse_event(0x4,0,0,0,8)",
                              "Sleep(10)",
                              "MessageBeep(0x40)",
                              "GetDesktopWindow()",
                              "CreateHiddenWindow(0x10)",
                              "RegisterHotKey(0x1000,0,6,65)",
                              "DefWindowProc(0x1000,0x312,0,0x710000)",
                          }));
  // With names given, the trace keeps just those calls, in the order they were made.
  EXPECT_EQ(fake.Trace({"Sleep", "MessageBeep"}),
            (std::vector<std::string>{"Sleep(10)", "MessageBeep(0x40)"}));
  EXPECT_EQ(fake.CountCalls("GetMessageExtraInfo"), 2);
  EXPECT_EQ(fake.CountCalls([](const FakeSystem::Call& call) {
    return call.name == "mouse_event" && call.args[0] == os::MOUSEEVENTF_LEFTUP;
  }),
            1);
  fake.ClearCalls();
  EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(FakeSystemTest, Clock_MovesOnlyWithSleep) {
  // Starting at -1 shows that the calls really write their results, since the first expected count
  // is 0.
  std::int64_t count = -1, frequency = -1;
  ASSERT_TRUE(fake.QueryPerformanceFrequency(frequency));
  EXPECT_EQ(frequency, 1'000'000);
  ASSERT_TRUE(fake.QueryPerformanceCounter(count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fake.GetTickCount(), 0u);

  fake.Sleep(10);
  fake.Sleep(1500);
  ASSERT_TRUE(fake.QueryPerformanceCounter(count));
  // One count is a microsecond at this frequency: 10 ms + 1500 ms = 1510 ms, or 1510000 counts,
  // while the tick count shows the same time in milliseconds.
  EXPECT_EQ(count, 1'510'000);
  EXPECT_EQ(fake.GetTickCount(), 1510u);
  EXPECT_EQ(fake.NowMicroseconds(), 1'510'000);

  fake.SetHasPerformanceCounter(false);
  EXPECT_FALSE(fake.QueryPerformanceCounter(count));
  EXPECT_FALSE(fake.QueryPerformanceFrequency(frequency));
  // Losing the performance counter must not affect the tick count, which code can fall back on.
  EXPECT_EQ(fake.GetTickCount(), 1510u);
}

TEST_F(FakeSystemTest, SleepHook_RunsOnTheSleepingThreadAfterTheClockMoved) {
  std::vector<std::string> seen;
  std::thread::id hookThread;
  fake.SetSleepHook([&](int sleepNumber, std::uint32_t ms) {
    hookThread = std::this_thread::get_id();
    // Calling back into the fake from the hook must not deadlock.
    seen.push_back(std::to_string(sleepNumber) + ":" + std::to_string(ms) + "@" +
                   std::to_string(fake.NowMicroseconds()));
  });
  std::thread sleeper([this] {
    fake.Sleep(10);
    fake.Sleep(20);
  });
  // Taken before the join, because a joined thread object no longer reports its id.
  const std::thread::id sleeperId = sleeper.get_id();
  // The hook writes seen and hookThread on the other thread; joining first makes them readable
  // here without a lock.
  sleeper.join();

  // Each entry is number, length and time: the first sleep ends at 10000 microseconds and the
  // second, 20 ms longer, at 30000.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:10@10000", "2:20@30000"}));
  EXPECT_EQ(hookThread, sleeperId);
  EXPECT_EQ(fake.SleepCount(), 2);
}

// Who holds a combination, and what a second RegisterHotKey gets.
struct RegisterCase {
  const char* name;
  int secondWindow;  // index of the window of the second registration
  int secondId;
  unsigned secondModifiers;
  unsigned secondVk;
  bool accepted;
};

TEST_F(FakeSystemTest, RegisterHotKey_RefusesWhatIsHeld) {
  // There are two grounds for refusal: the same modifiers and key are held already, or the same
  // window already uses that id. Changing only the modifiers makes a different combination, so Alt
  // with 113 is accepted beside plain 113.
  const RegisterCase cases[] = {
      {"same combination, other window", 1, 0, 0, 113, false},
      {"same combination, same window, other id", 0, 1, 0, 113, false},
      {"same window and id, other combination", 0, 0, 0, 27, false},
      {"same key, other modifiers", 1, 0, os::MOD_ALT, 113, true},
      {"other key, other window", 1, 0, 0, 27, true},
  };
  for (const RegisterCase& c : cases) {
    SCOPED_TRACE(c.name);
    const os::WindowHandle windows[] = {fake.CreateHiddenWindow(0, receiver),
                                        fake.CreateHiddenWindow(0, receiver)};
    ASSERT_TRUE(fake.RegisterHotKey(windows[0], 0, 0, 113));
    EXPECT_EQ(
        fake.RegisterHotKey(windows[c.secondWindow], c.secondId, c.secondModifiers, c.secondVk),
        c.accepted);
    // Whatever became of the second request, the first holder keeps its key.
    EXPECT_EQ(fake.Holder(0, 113), windows[0]);
    // Destroying the windows frees their keys; otherwise the next row could not register 113
    // again.
    fake.DestroyWindow(windows[0]);
    fake.DestroyWindow(windows[1]);
  }
}

TEST_F(FakeSystemTest, RegisterHotKey_Refuses_UnknownWindow) {
  EXPECT_FALSE(fake.RegisterHotKey(0x4242, 0, 0, 113));
  EXPECT_FALSE(fake.IsHeld(0, 113));
}

TEST_F(FakeSystemTest, OtherProgram_HoldsUntilItReleases) {
  const os::WindowHandle window = fake.CreateHiddenWindow(0, receiver);
  ASSERT_TRUE(fake.HoldByOtherProgram(0, 113));
  EXPECT_FALSE(fake.HoldByOtherProgram(0, 113));
  EXPECT_FALSE(fake.RegisterHotKey(window, 0, 0, 113));
  EXPECT_FALSE(fake.UnregisterHotKey(0, 0)) << "nobody of ours may free another program's key";
  // True means that somebody took the key, not that a message was posted; with another program as
  // holder, the queue stays empty.
  EXPECT_TRUE(fake.Press(0, 113)) << "the other program takes the key";
  EXPECT_FALSE(fake.HasPosted());

  fake.ReleaseByOtherProgram(0, 113);
  EXPECT_TRUE(fake.RegisterHotKey(window, 0, 0, 113));
}

TEST_F(FakeSystemTest, UnregisterHotKey_FreesOnlyTheHoldersEntry) {
  const os::WindowHandle first = fake.CreateHiddenWindow(0, receiver);
  const os::WindowHandle second = fake.CreateHiddenWindow(0, receiver);
  ASSERT_TRUE(fake.RegisterHotKey(first, 0, 0, 113));
  // An entry is found by window and id together, so the same id 0 on another window frees nothing.
  EXPECT_FALSE(fake.UnregisterHotKey(second, 0));
  EXPECT_TRUE(fake.IsHeld(0, 113));
  EXPECT_TRUE(fake.UnregisterHotKey(first, 0));
  EXPECT_FALSE(fake.IsHeld(0, 113));
  EXPECT_FALSE(fake.UnregisterHotKey(first, 0));
}

TEST_F(FakeSystemTest, Press_PostsHotKeyMessageToTheHolder_DeliveredOnTheDispatchingThread) {
  // An extra window made first, so that delivery to the holder cannot be mistaken for delivery to
  // the first or sole window.
  fake.CreateHiddenWindow(0, receiver);
  const os::WindowHandle holder = fake.CreateHiddenWindow(0, receiver);
  ASSERT_TRUE(fake.RegisterHotKey(holder, 3, os::MOD_CONTROL, 0x71));

  // An empty queue is reported as false, which lets callers tell whether anything was delivered.
  EXPECT_FALSE(fake.DispatchPosted());
  EXPECT_TRUE(fake.Press(os::MOD_CONTROL, 0x71));
  EXPECT_TRUE(fake.HasPosted());
  EXPECT_TRUE(receiver.received.empty()) << "nothing arrives before the pump runs";
  EXPECT_TRUE(fake.DispatchPosted());
  EXPECT_FALSE(fake.HasPosted());

  ASSERT_EQ(receiver.received.size(), 1u);
  EXPECT_EQ(receiver.received[0].window, holder);
  EXPECT_EQ(receiver.received[0].msg, os::WM_HOTKEY);
  // WParam carries the id given at registration. LParam holds the modifiers in its low word and
  // the key in its high word, here 0x710002.
  EXPECT_EQ(receiver.received[0].wParam, 3u);
  EXPECT_EQ(receiver.received[0].lParam, os::MOD_CONTROL | (0x71 << 16));
  EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
}

TEST_F(FakeSystemTest, Press_OfAFreeKey_GoesToTheFocusedProgram) {
  EXPECT_FALSE(fake.Press(0, 27));
  EXPECT_FALSE(fake.HasPosted());
  // A combination nobody holds is noted as a pair of modifiers and key, so tests can check what
  // the focused program would have received.
  EXPECT_EQ(fake.KeysToFocusedProgram(), (std::vector<std::pair<unsigned, unsigned>>{{0, 27}}));
}

TEST_F(FakeSystemTest, DispatchPosted_DeliversWhatReceiversPostMeanwhile) {
  const os::WindowHandle window = fake.CreateHiddenWindow(0, receiver);
  ASSERT_TRUE(fake.RegisterHotKey(window, 0, 0, 113));
  // The message just delivered is already counted, so the first and second deliveries press again
  // and the third does not. One dispatch therefore has to deliver three messages.
  receiver.onMessage = [this] {
    if (receiver.received.size() < 3)
      fake.Press(0, 113);
  };
  fake.Press(0, 113);
  EXPECT_TRUE(fake.DispatchPosted());
  EXPECT_EQ(receiver.received.size(), 3u);
}

TEST_F(FakeSystemTest, DestroyWindow_FreesItsHotKeysAndDropsItsMessages) {
  const os::WindowHandle window = fake.CreateHiddenWindow(fake.GetDesktopWindow(), receiver);
  EXPECT_EQ(fake.WindowParent(window), FakeSystem::DesktopWindow);
  ASSERT_TRUE(fake.RegisterHotKey(window, 0, 0, 113));
  // Leaves a message waiting in the queue, which must vanish together with its window.
  fake.Press(0, 113);

  fake.DestroyWindow(window);
  EXPECT_FALSE(fake.WindowExists(window));
  EXPECT_EQ(fake.WindowCount(), 0);
  EXPECT_FALSE(fake.IsHeld(0, 113));
  EXPECT_FALSE(fake.DispatchPosted());
  EXPECT_TRUE(receiver.received.empty());
}

TEST_F(FakeSystemTest, CreateHiddenWindow_RaisesTheSetError_AndGivesDistinctHandlesOtherwise) {
  fake.SetCreateWindowError(8);
  // Caught by hand because the error code is checked as well as the type.
  try {
    fake.CreateHiddenWindow(0, receiver);
    FAIL() << "no error raised";
  } catch (const EOSError& error) {
    EXPECT_EQ(error.ErrorCode, 8u);
  }
  EXPECT_EQ(fake.WindowCount(), 0);

  fake.SetCreateWindowError(0);
  const os::WindowHandle first = fake.CreateHiddenWindow(0, receiver);
  const os::WindowHandle second = fake.CreateHiddenWindow(0, receiver);
  // The failed attempt used up no handle, so the first window that succeeds still gets the first
  // number.
  EXPECT_EQ(first, FakeSystem::FirstWindow);
  EXPECT_NE(first, second);
  EXPECT_EQ(fake.WindowCount(), 2);
}

TEST_F(FakeSystemTest, PreciseTiming_TracksNesting) {
  fake.BeginPreciseTiming();
  fake.BeginPreciseTiming();
  // Begin and End must come in pairs: two begins give depth 2, and two ends bring it back to 0.
  EXPECT_EQ(fake.PreciseTimingDepth(), 2);
  fake.EndPreciseTiming();
  fake.EndPreciseTiming();
  EXPECT_EQ(fake.PreciseTimingDepth(), 0);
}

}  // namespace
