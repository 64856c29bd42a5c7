// Starting a run with "GO !": which texts it accepts, what it hands the worker,
// what it shows when it refuses, and one run at a time.
#include <atomic>
#include <chrono>
#include <thread>

#include "app_fixture.h"

namespace {

constexpr const char* kInvalidIntegers = "Invalid integer values !";
constexpr const char* kNoIntervals = "No intervals !";

// A value no field in these tests holds: a run parameter that still has it
// was not written by the start.
constexpr std::int32_t kUnwritten = -777;

// The final break closes the last line and does not begin an empty one: NumberedLines(2) is
// "1\r\n2\r\n", two lines.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += std::to_string(i) + "\r\n";
  return text;
}

std::vector<std::int32_t> Numbers(int count) {
  std::vector<std::int32_t> values(count);
  for (int i = 0; i < count; ++i)
    values[i] = i + 1;
  return values;
}

class RunStartTest : public AppTest {
 protected:
  RunStartTest() {
    // `autostopOn` has no spare value to mark it as unwritten, so the refusal test sets it to the
    // opposite of what the window shows instead.
    clickCount = clickInterval = autostopEvery = fixedPause = kUnwritten;
    randomPauses = intervalCount = kUnwritten;
    // One element rather than none, so that a start which empties the list can be told from one
    // that never touched it.
    intervals = {kUnwritten};
  }

  // The user chooses "Random delays" (the item can only be chosen while autostop
  // is on) and leaves autostop as `autostop`.
  void ChooseRandomDelays(bool autostop) {
    // Expects autostop to be off on entry, because a toggle only flips it. With `autostop` false
    // the second toggle turns it off again and the chosen item stays.
    form->PCheck1->UserToggle();
    form->autostopBox->UserChoose(1);
    if (!autostop)
      form->PCheck1->UserToggle();
  }

  // Idle means F2 is held and Escape is free, the reverse of the state during a run.
  void ExpectIdleKeys(const std::string& when) const {
    EXPECT_TRUE(F2Held()) << when;
    EXPECT_FALSE(EscapeHeld()) << when;
  }

  int Runs() const { return fake.CountCalls("BeginPreciseTiming"); }
};

// The four defaults are valid and all different, so a case names just what it changes, and a
// number stored in the wrong variable shows up.
struct Refusal {
  const char* name;
  std::string click = "11";
  std::string interval = "22";
  std::string every = "33";
  std::string pause = "44";
  bool autostop = false;
  bool random = false;
  std::string list = "100";
  const char* message = kInvalidIntegers;
  // How many of click, edit1, edit2 and edit3 were stored before the refusal.
  int stored = 0;
};

// Names the case when gtest prints it.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.name;
}

class RunStartRefusalTest : public RunStartTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RunStartRefusalTest, RefusesWithOneMessage_AndStoresOnlyUpToTheBadField) {
  const Refusal& c = GetParam();
  Type(*form->click, c.click);
  Type(*form->edit1, c.interval);
  Type(*form->edit2, c.every);
  Type(*form->edit3, c.pause);
  if (c.random) {
    ChooseRandomDelays(c.autostop);
    form->memoIntervals->UserEdit(c.list);
  } else if (c.autostop) {
    form->PCheck1->UserToggle();
  }
  // The opposite of the checkbox, so that a write can be seen.
  autostopOn = !c.autostop;

  ClickGo();

  ASSERT_EQ(screen.messageBoxes.size(), 1u);
  EXPECT_EQ(screen.messageBoxes[0].text, c.message);
  EXPECT_EQ(screen.messageBoxes[0].caption, "Error");
  EXPECT_EQ(screen.messageBoxes[0].owner, form);
  EXPECT_EQ(MyThread, nullptr);
  ExpectIdleKeys("after the refusal");
  // Holds in each case, even when the first field is the bad one, so a refused start also drops
  // the list of the run before it.
  EXPECT_TRUE(intervals.empty()) << "emptied before any field is read";

  EXPECT_EQ(clickCount, c.stored >= 1 ? 11 : kUnwritten);
  EXPECT_EQ(clickInterval, c.stored >= 2 ? 22 : kUnwritten);
  // The autostop choice is stored together with the interval, before edit2 is read. A bad edit2
  // therefore leaves it written while `autostopEvery` stays -777.
  EXPECT_EQ(autostopOn, c.stored >= 2 ? c.autostop : !c.autostop);
  EXPECT_EQ(autostopEvery, c.stored >= 3 ? 33 : kUnwritten);
  EXPECT_EQ(fixedPause, c.stored >= 4 ? 44 : kUnwritten);
  // The list comes after all four fields. In BadPauseBeforeEmptyList the pause is refused first,
  // so `randomPauses` and `intervalCount` stay unwritten although the list is empty too.
  const bool listReached = c.message == kNoIntervals;
  EXPECT_EQ(randomPauses, listReached ? 1 : kUnwritten);
  EXPECT_EQ(intervalCount, listReached ? 0 : kUnwritten);
}

// The two range cases lie one step outside the 32-bit limits. Fields are checked even when
// autostop is off and would not use them. The case names become test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunStartRefusalTest,
    ::testing::Values(
        Refusal{.name = "EmptyClicks", .click = ""},
        Refusal{.name = "BlankAfterTheNumber", .click = "100 "},
        Refusal{.name = "DecimalPoint", .click = "1.5"},
        Refusal{.name = "BlanksAlone", .click = "   "},
        Refusal{.name = "BlankAfterTheSign", .click = "- 5"},
        Refusal{.name = "AboveThe32BitRange", .click = "2147483648"},
        Refusal{.name = "BelowThe32BitRange", .click = "-2147483649"},
        Refusal{.name = "BadClicksBeforeBadInterval", .click = "x", .interval = "y"},
        Refusal{.name = "BadIntervalBeforeBadEvery", .interval = "1e3", .every = "z", .stored = 1},
        Refusal{.name = "BadEveryWithAutostopOff", .every = "", .stored = 2},
        Refusal{.name = "BadPauseWithAutostopOff", .pause = "1,000", .stored = 3},
        Refusal{.name = "BadPauseBeforeEmptyList",
                .pause = "abc",
                .random = true,
                .list = "",
                .stored = 3},
        Refusal{.name = "EmptyListWithAutostopOff",
                .random = true,
                .list = "",
                .message = kNoIntervals,
                .stored = 4},
        Refusal{.name = "EmptyListWithAutostopOn",
                .autostop = true,
                .random = true,
                .list = "",
                .message = kNoIntervals,
                .stored = 4}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(RunStartTest, SignAndHexadecimalForms_WithOrWithoutLeadingBlanks_GiveTheirValue) {
  Type(*form->edit1, "0");
  // Hexadecimal 64 is 6 * 16 + 4 = 100. "0100" is decimal despite its leading zero; read as octal
  // it would give 64.
  for (const char* text : {"100", "+100", "$64", "x64", "X64", "0x64", "0X64", "0100", "  100",
                           " +100", "  $64", "   x64", " 0x64"}) {
    // Without this reset the 100 left by the previous text would hide a start that stored nothing.
    clickCount = kUnwritten;
    Type(*form->click, text);
    ClickGo();
    EXPECT_NE(MyThread, nullptr) << '"' << text << '"';
    EXPECT_EQ(clickCount, 100) << '"' << text << '"';
    FinishActiveRun();
  }
  EXPECT_TRUE(screen.messageBoxes.empty());
}

TEST_F(RunStartTest, AcceptedStart_StoresEveryFieldAndSwitchesTheKeys) {
  struct Case {
    const char* name;
    std::string click, interval, every, pause;
    bool autostop;
  };
  // A start checks that the texts are integers, not that they make sense, so zero and negative
  // values are stored as they are.
  for (const Case& c : {Case{"positive values", "7", "25", "3", "40", true},
                        Case{"zero and negative values", "0", "-10", "-2", "-1", false},
                        Case{"negative click count", "-5", "0", "0", "0", true}}) {
    Type(*form->click, c.click);
    Type(*form->edit1, c.interval);
    Type(*form->edit2, c.every);
    Type(*form->edit3, c.pause);
    // The checkbox keeps its state from case to case, so it is toggled only when it differs from
    // what the case wants.
    if (form->PCheck1->Checked() != c.autostop)
      form->PCheck1->UserToggle();
    ClickGo();
    ASSERT_NE(MyThread, nullptr) << c.name;
    EXPECT_EQ(clickCount, std::stoi(c.click)) << c.name;
    EXPECT_EQ(clickInterval, std::stoi(c.interval)) << c.name;
    EXPECT_EQ(autostopOn, c.autostop) << c.name;
    EXPECT_EQ(autostopEvery, std::stoi(c.every)) << c.name;
    EXPECT_EQ(fixedPause, std::stoi(c.pause)) << c.name;
    EXPECT_EQ(randomPauses, 0) << c.name;
    EXPECT_TRUE(EscapeHeld()) << c.name;
    EXPECT_FALSE(F2Held()) << c.name;
    // The run has to end before the next case, because "GO !" does nothing while one is active.
    FinishActiveRun();
  }
  EXPECT_TRUE(screen.messageBoxes.empty());
}

TEST_F(RunStartTest, RandomMode_TakesAtMost10000LinesLeniently) {
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::int32_t> expected;
  };
  for (const Case& c : {
           Case{"10001 lines", NumberedLines(10001), Numbers(10000)},
           Case{"10000 lines", NumberedLines(10000), Numbers(10000)},
           Case{"lines that are no numbers",
                "\r\nwords\r\n1.5\r\n7 \r\n$10",
                {100, 100, 100, 100, 16}},
           Case{"zero and negative lines", "0\r\n-20\r\n-2147483648", {0, -20, INT32_MIN}},
           Case{"a single line break", "\r\n", {100}},
           Case{"a value and two line breaks", "5\r\n\r\n", {5, 100}},
       }) {
    // The choice lasts over the cases, and choosing again would toggle autostop twice for nothing,
    // so this happens in the first pass only.
    if (form->autostopBox->ItemIndex() != 1)
      ChooseRandomDelays(false);
    form->memoIntervals->UserEdit(c.list);
    Type(*form->click, "1");
    // Two cases in a row expect 10000, so a count left by the first would let the second pass
    // unwritten.
    intervalCount = kUnwritten;
    ClickGo();
    ASSERT_NE(MyThread, nullptr) << c.name;
    EXPECT_EQ(randomPauses, 1) << c.name;
    EXPECT_EQ(intervalCount, static_cast<std::int32_t>(c.expected.size())) << c.name;
    EXPECT_EQ(intervals, c.expected) << c.name;
    FinishActiveRun();
  }
  EXPECT_TRUE(screen.messageBoxes.empty());
}

TEST_F(RunStartTest, FixedMode_DoesNotReadTheList) {
  // Autostop is on but the delay item is left alone, which keeps the pauses fixed. In random mode
  // the empty list would be refused and the words replaced by 100.
  form->PCheck1->UserToggle();
  for (const char* list : {"", "words\r\nmore words"}) {
    form->memoIntervals->UserEdit(list);
    Type(*form->click, "1");
    ClickGo();
    ASSERT_NE(MyThread, nullptr) << '"' << list << '"';
    EXPECT_EQ(randomPauses, 0);
    // The old list is emptied in fixed mode as well, and nothing fills it again.
    EXPECT_TRUE(intervals.empty());
    EXPECT_EQ(intervalCount, kUnwritten) << "not written in fixed mode";
    FinishActiveRun();
  }
  EXPECT_TRUE(screen.messageBoxes.empty());
}

TEST_F(RunStartTest, GoDuringARun_ReadsNothingAndShowsNothing) {
  Type(*form->click, "3");
  Type(*form->edit1, "0");
  ClickGo();
  TMyThread* const run = MyThread;
  ASSERT_NE(run, nullptr);

  Type(*form->click, "bad");  // would refuse, were it read
  ClickGo();                  // during the countdown
  EXPECT_EQ(MyThread, run);
  EXPECT_EQ(clickCount, 3);

  // "GO !" is disabled while the run clicks; the handler itself still guards.
  bool triedWhileClicking = false;
  RecordingWidget& status = Record(*form->Label9);
  status.onChange = [&](Aspect) {
    // This status follows the second of three clicks, so the handler is called in the middle of
    // the clicking.
    if (form->Label9->Caption() == "2 [3]") {
      form->Button1Click(form);
      EXPECT_EQ(MyThread, run);
      triedWhileClicking = true;
    }
  };
  FinishActiveRun();
  // Shows that the status was really seen; without it the checks inside the callback could be
  // skipped unnoticed.
  EXPECT_TRUE(triedWhileClicking);
  EXPECT_TRUE(screen.messageBoxes.empty());
  EXPECT_EQ(clickCount, 3);
  EXPECT_EQ(Runs(), 1);
  // Three clicks of one run, a press and a release each. A second run would add to this.
  EXPECT_EQ(fake.CountCalls("mouse_event"), 6);
}

TEST_F(RunStartTest, CorrectedField_StartsWithTheCorrectedValue) {
  Type(*form->click, "4x");
  Type(*form->edit1, "0");
  ClickGo();
  ASSERT_EQ(screen.messageBoxes.size(), 1u);
  ASSERT_EQ(MyThread, nullptr);

  Type(*form->click, "4");
  RecordingWidget& status = Record(*form->Label9);
  ClickGo();
  ASSERT_NE(MyThread, nullptr);
  EXPECT_EQ(clickCount, 4);
  FinishActiveRun();
  // The refusal left nothing behind: the next start reads the field again and makes all 4 clicks,
  // which gives 8 mouse calls.
  EXPECT_EQ(status.texts.back(), "4 [4]");
  EXPECT_EQ(fake.CountCalls("mouse_event"), 8);
  EXPECT_EQ(screen.messageBoxes.size(), 1u);
}

// A window of the test's own that plays an action when its key is pressed:
// a way to leave a user's action waiting in the message queue.
class QueuedAction : public os::WindowReceiver {
 public:
  // The action and the fake are set before the window is created with this object as its receiver,
  // so the order of the members below matters.
  QueuedAction(FakeSystem& fake, std::function<void()> action)
      : fake_(fake), action_(std::move(action)), window_(fake.CreateHiddenWindow(0, *this)) {
    fake_.RegisterHotKey(window_, 1, 0, kKey);
  }
  ~QueuedAction() {
    // The key is released while the window it belongs to still exists.
    fake_.UnregisterHotKey(window_, 1);
    fake_.DestroyWindow(window_);
  }
  // Leaves only a message behind. The action runs later, when somebody handles messages, not
  // inside this call.
  void Queue() { fake_.Press(0, kKey); }
  // Whatever the message is, it plays the action; the window is meant to get nothing but its own
  // key.
  void ReceiveMessage(os::WindowHandle, os::TMessage&) override { action_(); }

 private:
  static constexpr unsigned kKey = 'Q';
  FakeSystem& fake_;
  std::function<void()> action_;
  os::WindowHandle window_;
};

TEST_F(RunStartTest, StartWhileStopping_WaitsForTheOldRunsEnd_AndFurtherStartsDoNothing) {
  Type(*form->click, "1");
  Type(*form->edit1, "0");
  // The old run is told to stop in its first countdown wait, then looks at
  // the run parameters a little after the new start has begun, as it would
  // if it went on clicking.
  std::atomic<bool> newStartBegun{false};
  std::atomic<std::int32_t> clicksSeenByOldRun{kUnwritten};
  // Runs on the worker's thread, inside the first of its sleeps.
  fake.SetSleepHook([&](int number, std::uint32_t) {
    if (number != 1)
      return;
    TThread::Current()->Terminate();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The time limit lets the test fail rather than hang when the new start never comes.
    while (!newStartBegun && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::yield();
    // Gives a start that does not wait enough time to write its click count. The old run would
    // then see 2 instead of its own 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clicksSeenByOldRun = clickCount;
  });
  ClickGo();
  ASSERT_NE(MyThread, nullptr);
  ASSERT_TRUE(headless::PumpUntil([this] { return form->Label9->Caption() == "3"; }));
  // No pumping from here on: the old run cannot end before the new start.
  while (!MyThread->Terminated())
    std::this_thread::yield();

  Type(*form->click, "2");
  // Two more clicks on "GO !" while the new start waits: one while the old
  // run shows its stop, one queued behind the old run's end.
  bool clickedDuringStop = false, clickedAfterEnd = false;
  QueuedAction clickAfterEnd(fake, [&] {
    clickedAfterEnd = true;
    ClickGo();
  });
  RecordingWidget& status = Record(*form->Label9);
  status.onChange = [&](Aspect) {
    // The flag is set before the click, so a further "Stopped" shown while that click is handled
    // does not click again.
    if (form->Label9->Caption() == "Stopped" && !clickedDuringStop) {
      clickedDuringStop = true;
      ClickGo();
    }
  };
  RecordingWidget& caption = Record(*form);
  caption.onChange = [&](Aspect) {
    // The title comes back at the end of a run. The run count limits this to the old run, since by
    // the end of the new one it is 2.
    if (form->Caption() == kApplicationTitle && Runs() == 1)
      clickAfterEnd.Queue();
  };
  // Must come before the click: ClickGo returns only after the old run has ended, and the old run
  // is waiting for this flag.
  newStartBegun = true;
  ClickGo();

  EXPECT_TRUE(clickedDuringStop);
  EXPECT_TRUE(clickedAfterEnd);
  // The old run's end clears `MyThread`, so the new worker must be stored after that, or the new
  // run would go on without being known.
  ASSERT_NE(MyThread, nullptr) << "the old run's end took the new run's worker";
  EXPECT_FALSE(MyThread->Terminated());
  EXPECT_EQ(clickCount, 2);
  EXPECT_TRUE(EscapeHeld());
  EXPECT_FALSE(F2Held());

  FinishActiveRun();
  EXPECT_EQ(clicksSeenByOldRun, 1) << "the new start wrote while the old run went on";
  // One "Stopped" from the old run and then a single full countdown and two clicks: neither of the
  // extra clicks on "GO !" led to a run of its own.
  EXPECT_EQ(status.texts,
            (std::vector<std::string>{"Stopped", "3", "2", "1", "0", "1 [2]", "2 [2]"}));
  EXPECT_EQ(Runs(), 2);
  // The old run stopped in its countdown without clicking, so these are the new run's 2 clicks.
  EXPECT_EQ(fake.CountCalls("mouse_event"), 4);
  EXPECT_TRUE(screen.messageBoxes.empty());
  ExpectIdleKeys("after the new run");
}

TEST_F(RunStartTest, StartWhileAMessageIsOpen_DoesNothing) {
  struct Case {
    const char* name;
    std::function<void()> showMessage;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a refused start's message",
       [this] {
         Type(*form->click, "bad");
         Press(kF2);
       },
       kInvalidIntegers},
      {"the generator's message",
       [this] {
         form->minInterval->SetText("500");
         form->maxInterval->SetText("10");
         form->bsSkinButton1->UserClick();
       },
       "Invalid range !"},
  };
  for (const Case& c : cases) {
    screen.messageBoxes.clear();
    fake.ClearCalls();
    bool tried = false;
    // Called while the box is open, that is, while the handler that showed it has not yet
    // returned.
    screen.whileMessageBoxOpen = [&](const headless::MessageBoxShown&) {
      // If a start in here wrongly opened another box, this callback would be entered again; the
      // flag ends that after one round.
      if (tried)
        return;
      tried = true;
      // A valid count, so that the open message is the one thing that can keep the starts below
      // from succeeding.
      Type(*form->click, "1");
      // F2 stays held while the message is open, so the key is taken and beeps although no run
      // follows.
      EXPECT_TRUE(Press(kF2)) << c.name;
      ClickGo();
      form->Button1->UserClick();
    };
    c.showMessage();
    EXPECT_TRUE(tried) << c.name;
    ASSERT_EQ(screen.messageBoxes.size(), 1u) << c.name;
    EXPECT_EQ(screen.messageBoxes[0].text, c.message) << c.name;
    EXPECT_EQ(MyThread, nullptr) << c.name;
    EXPECT_EQ(Runs(), 0) << c.name;
    ExpectIdleKeys(c.name);
    // The first case opens its message with F2 and presses it once more inside, 2 beeps. The
    // generator's message comes from a button, which leaves the inner press, 1 beep.
    EXPECT_EQ(fake.CountCalls("MessageBeep"), c.message == kInvalidIntegers ? 2 : 1)
        << c.name << ": every F2 press beeps";
  }

  // The callback refers to variables of the loop above, which are gone by now, so it is removed
  // before anything else can open a message.
  screen.whileMessageBoxOpen = nullptr;
  Type(*form->click, "1");
  EXPECT_TRUE(Press(kF2));
  EXPECT_NE(MyThread, nullptr) << "F2 starts again once the message is closed";
  FinishActiveRun();
}

}  // namespace
