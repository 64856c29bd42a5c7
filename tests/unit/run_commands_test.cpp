// "STOP", Escape, F2 and the mouse press on "GO !": what each does in each
// state of a run, the beeps, and the started-by-hotkey mark.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "app_fixture.h"

namespace {

// Holds the click worker inside its n-th sleep until opened, so that a run
// stays in one state while the test presses keys.
class SleepGate {
 public:
  // The hook holds its own reference to the state, so a worker inside it, or a later sleep, still
  // finds the state after the gate is destroyed.
  SleepGate(FakeSystem& fake, int sleepNumber) : state_(std::make_shared<State>()) {
    fake.SetSleepHook([state = state_, sleepNumber](int number, std::uint32_t) {
      if (number != sleepNumber)
        return;
      std::unique_lock<std::mutex> lock(state->mutex);
      state->reached = true;
      // Waiting on the flag rather than on the bare notification means that a gate opened before
      // the worker arrives lets it straight through.
      state->changed.wait(lock, [&] { return state->open; });
    });
  }
  // An ASSERT can leave a test early; opening here keeps the worker from staying blocked in its
  // sleep after that.
  ~SleepGate() { Open(); }
  SleepGate(const SleepGate&) = delete;
  SleepGate& operator=(const SleepGate&) = delete;

  // Handles messages until the worker is held. Not with PumpUntil: that
  // waits for one more message, and a held worker sends none.
  bool WaitUntilHeld(TApplication& application) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      {
        // The lock ends with this block, before messages are handled, so the worker can enter its
        // hook meanwhile and set `reached`.
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->reached)
          return true;
      }
      if (std::chrono::steady_clock::now() > giveUp)
        return false;
      application.ProcessMessages();
      std::this_thread::yield();
    }
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      state_->open = true;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
  };
  std::shared_ptr<State> state_;
};

class RunCommandsTest : public AppTest {
 protected:
  // With interval 0 a click adds no Sleep call. A test that needs waits between clicks types its
  // own interval.
  RunCommandsTest() { Type(*form->edit1, "0"); }

  int Beeps() const {
    return fake.CountCalls([](const FakeSystem::Call& call) {
      return call.name == "MessageBeep" && call.args == std::vector<std::int64_t>{0x40};
    });
  }
  // The countdown waits 1000 ms a step, so a full one gives 4 (for 3, 2, 1 and 0). Shorter waits
  // between clicks are not counted.
  int CountdownWaits() const {
    return fake.CountCalls([](const FakeSystem::Call& call) {
      return call.name == "Sleep" && call.args == std::vector<std::int64_t>{1000};
    });
  }
  // A run makes this call once and a refused start does not make it, so the count tells how many
  // runs really began.
  int Runs() const { return fake.CountCalls("BeginPreciseTiming"); }
  // Matches the key pressed without modifiers, which is what the 0 in the pair stands for.
  bool ReachedFocusedProgram(unsigned vk) const {
    for (const auto& key : fake.KeysToFocusedProgram()) {
      if (key == std::pair<unsigned, unsigned>{0, vk})
        return true;
    }
    return false;
  }
};

TEST_F(RunCommandsTest, Idle_F2BeepsAndStarts_EscapeAndStopDoNothing) {
  Type(*form->click, "1");
  // Press tells whether a hotkey took the key. One that is not taken goes on to the focused
  // program, so the two checks show both sides of the same rule.
  EXPECT_FALSE(Press(kEscape)) << "Escape is not taken while idle";
  EXPECT_TRUE(ReachedFocusedProgram(kEscape));
  form->Button2->UserClick();
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(MyThread, nullptr);

  EXPECT_TRUE(Press(kF2));
  EXPECT_EQ(Beeps(), 1);
  ASSERT_NE(MyThread, nullptr);
  // A start swaps the two hotkeys: Escape is held for the length of the run and F2 is given up
  // until it ends.
  EXPECT_TRUE(EscapeHeld());
  EXPECT_FALSE(F2Held());
  FinishActiveRun();
  EXPECT_FALSE(ReachedFocusedProgram(kF2));
  EXPECT_EQ(Runs(), 1);
}

TEST_F(RunCommandsTest, RunningAndStopping_EscapeAndStopRequestTheStop_F2ReachesNobody) {
  struct Case {
    const char* name;
    bool byEscape;
  };
  for (const Case& c : {Case{"Escape", true}, Case{"STOP", false}}) {
    fake.ClearCalls();
    // Clicks 1 and 2 each wait one 10 ms slice: the worker is held in the
    // second one, after the four countdown waits.
    Type(*form->click, "5");
    Type(*form->edit1, "10");
    RecordingWidget& status = Record(*form->Label9);
    // The number is counted from the sleeps made so far, because sleeps of an earlier run may be
    // included: +1 to +4 are the countdown, +5 is click 1 and +6 is click 2.
    auto gate = std::make_unique<SleepGate>(fake, fake.SleepCount() + 6);
    ClickGo();
    ASSERT_TRUE(gate->WaitUntilHeld(application)) << c.name;
    // Kept to show later that a repeated stop request leaves the same run in place.
    TMyThread* const run = MyThread;
    ASSERT_NE(run, nullptr) << c.name;

    // Running.
    EXPECT_FALSE(Press(kF2)) << c.name << ": F2 is not taken during a run";
    EXPECT_TRUE(ReachedFocusedProgram(kF2)) << c.name;
    EXPECT_EQ(Beeps(), 0) << c.name;
    EXPECT_FALSE(run->Terminated()) << c.name;
    if (c.byEscape) {
      EXPECT_TRUE(Press(kEscape)) << c.name;
    } else {
      form->Button2->UserClick();
    }
    // Terminated reports the request, not the end: the worker is still held in its sleep, which
    // gives the test time to look at the stopping state.
    EXPECT_TRUE(run->Terminated()) << c.name;
    EXPECT_EQ(Beeps(), c.byEscape ? 1 : 0) << c.name;

    // Stopping: the worker is still held, FinishRun has not run.
    EXPECT_FALSE(Press(kF2)) << c.name;
    EXPECT_TRUE(Press(kEscape)) << c.name;
    form->Button2->UserClick();
    // Escape beeps on each press, even when the run is already stopping, and "STOP" never does: 1
    // + 1 = 2 in the first case, 0 + 1 = 1 in the second.
    EXPECT_EQ(Beeps(), c.byEscape ? 2 : 1) << c.name;
    EXPECT_EQ(MyThread, run) << c.name;

    // The gate must open first, since a held worker could not end and the wait for the run's end
    // would not succeed.
    gate->Open();
    FinishActiveRun();
    gate.reset();
    fake.SetSleepHook(nullptr);
    // Exactly one such text: the second and third stop requests must not make the window report
    // the stop again.
    EXPECT_EQ(std::count(status.texts.begin(), status.texts.end(), "Stopped at 2"), 1) << c.name;
    EXPECT_EQ(status.texts.back(), "Stopped at 2") << c.name;
    // Clicks 1 and 2 were made before the stop, each with a press and a release.
    EXPECT_EQ(fake.CountCalls("mouse_event"), 4) << c.name;
    EXPECT_TRUE(F2Held()) << c.name;
    EXPECT_FALSE(EscapeHeld()) << c.name;
    EXPECT_EQ(Runs(), 1) << c.name;
  }
}

TEST_F(RunCommandsTest, Mark_IsSetByF2AndClearedByAMousePressOnGoOnly) {
  struct Case {
    const char* name;
    bool before;
    std::function<void()> act;
    bool after;
    int beeps;
    int runs;
  };
  // A started run stops at once, so that the action after it meets a run.
  auto keyboardStart = [this] {
    // UserClick without a mouse press plays the button being used from the keyboard. The huge
    // count keeps the run from finishing by itself before the next action.
    Type(*form->click, "1000000");
    form->Button1->UserClick();
  };
  // The mark follows the command, not its success: a refused F2 still sets it, with one beep and
  // no run. Stopping, refusing or finishing leaves it as it was.
  const std::vector<Case> cases = {
      {"F2, accepted", false, [this] { Press(kF2); }, true, 1, 1},
      {"F2, refused", false,
       [this] {
         Type(*form->click, "bad");
         Press(kF2);
       },
       true, 1, 0},
      {"left press on GO !", true,
       [this] { form->Button1->UserMouseDown(TMouseButton::mbLeft, 0, 5, 5); }, false, 0, 0},
      {"middle press on GO !", true,
       [this] { form->Button1->UserMouseDown(TMouseButton::mbMiddle, 0, 5, 5); }, false, 0, 0},
      {"right press on GO !", true,
       [this] { form->Button1->UserMouseDown(TMouseButton::mbRight, 0, 5, 5); }, false, 0, 0},
      {"GO ! from the keyboard, mark set", true, keyboardStart, true, 0, 1},
      {"GO ! from the keyboard, mark clear", false, keyboardStart, false, 0, 1},
      {"refused start", true,
       [this] {
         Type(*form->click, "bad");
         form->Button1->UserClick();
       },
       true, 0, 0},
      {"STOP", true,
       [&] {
         keyboardStart();
         form->Button2->UserClick();
       },
       true, 0, 1},
      {"Escape", true,
       [&] {
         keyboardStart();
         Press(kEscape);
       },
       true, 1, 1},
      {"end of a run", true,
       [this] {
         Type(*form->click, "2");
         form->Button1->UserClick();
         FinishActiveRun();
       },
       true, 0, 1},
      {"press on GO ! while it is disabled", true,
       [&] {
         keyboardStart();
         // An ASSERT in a lambda leaves only the lambda, so after a failure here the checks of the
         // loop below still run.
         ASSERT_TRUE(headless::PumpUntil([this] { return !form->Button1->Enabled(); }));
         form->Button1->UserMouseDown(TMouseButton::mbLeft, 0, 5, 5);
       },
       true, 0, 1},
  };
  for (const Case& c : cases) {
    fake.ClearCalls();
    Type(*form->click, "1");
    // Set directly, so that a case does not depend on the mark the one before it left.
    hotKeyStart = c.before;
    c.act();
    EXPECT_EQ(hotKeyStart, c.after) << c.name;
    EXPECT_EQ(Beeps(), c.beeps) << c.name;
    // Cases with a refused start or just a mouse press leave no run. The others must be ended
    // here, or the next start would meet an active run.
    if (MyThread != nullptr) {
      MyThread->Terminate();
      FinishActiveRun();
    }
    TThread::WaitForAllEnded();
    // Read once the workers have ended, when the count can no longer change.
    EXPECT_EQ(Runs(), c.runs) << c.name;
  }
}

TEST_F(RunCommandsTest, Countdown_WaitsUnlessTheLatestStartCommandWasF2) {
  struct Case {
    const char* name;
    std::function<void()> start;
    int waits;
  };
  // The order matters: the mark carries over from one start to the next. That is why the keyboard
  // start after F2 has 0 waits and the same start after a mouse click has 4.
  const std::vector<Case> sequence = {
      {"GO ! from the keyboard before any F2", [this] { form->Button1->UserClick(); }, 4},
      {"F2", [this] { Press(kF2); }, 0},
      {"GO ! from the keyboard after F2", [this] { form->Button1->UserClick(); }, 0},
      {"mouse click on GO !", [this] { ClickGo(); }, 4},
      {"GO ! from the keyboard after a mouse click", [this] { form->Button1->UserClick(); }, 4},
  };
  Type(*form->click, "1");
  for (const Case& c : sequence) {
    fake.ClearCalls();
    c.start();
    ASSERT_NE(MyThread, nullptr) << c.name;
    FinishActiveRun();
    EXPECT_EQ(CountdownWaits(), c.waits) << c.name;
  }
}

TEST_F(RunCommandsTest, MousePressDuringAnF2Countdown_MakesTheRemainingStepsWait) {
  Type(*form->click, "1");
  RecordingWidget& status = Record(*form->Label9);
  // Runs while the "2" is being shown, before that step decides whether to wait. The mark is thus
  // looked at afresh in each step, not once at the start.
  status.onChange = [this](Aspect) {
    if (form->Label9->Caption() == "2")
      ClickGo();  // the click itself starts nothing: a run is active
  };
  Press(kF2);
  FinishActiveRun();
  EXPECT_EQ(fake.Trace({"Sleep", "mouse_event"}),
            (std::vector<std::string>{"Sleep(1000)", "Sleep(1000)", "Sleep(1000)",
                                      "mouse_event(0x2,0,0,0,0)", "mouse_event(0x4,0,0,0,0)"}))
      << "3 without a wait, then 2, 1 and 0 each with one";
  EXPECT_EQ(status.texts, (std::vector<std::string>{"3", "2", "1", "0", "1 [1]"}));
  EXPECT_EQ(Runs(), 1);
  EXPECT_FALSE(hotKeyStart);
}

}  // namespace
