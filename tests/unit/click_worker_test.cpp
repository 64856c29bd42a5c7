// Whole runs of the click worker on the fake system: the exact calls it makes,
// the statuses it shows and the window steps it has the UI thread run.
#include <algorithm>

#include "app_fixture.h"
#include "random.h"

namespace {

// What a test enters before a run. The defaults give three left clicks with no interval and no
// pause, so a test names only the fields it is about. The list is used only when randomPauses is
// set.
struct RunFields {
  std::string clicks = "3";
  std::string interval = "0";
  bool autostop = false;
  std::string every = "1";
  std::string pause = "100";
  int button = 0;
  bool randomPauses = false;
  std::string list;
};

std::vector<std::string> Repeat(const std::string& call, int times) {
  return std::vector<std::string>(times, call);
}

void Append(std::vector<std::string>& calls, const std::vector<std::string>& more) {
  calls.insert(calls.end(), more.begin(), more.end());
}

// One second each for "3", "2", "1" and "0". A run started with the mouse begins with these four
// waits; a hotkey start has none of them.
const std::vector<std::string> kCountdown = Repeat("Sleep(1000)", 4);

// A left click followed by `slices` 10 ms sleeps.
std::vector<std::string> LeftClickThen(int slices) {
  std::vector<std::string> calls = {"mouse_event(0x2,0,0,0,0)", "mouse_event(0x4,0,0,0,0)"};
  Append(calls, Repeat("Sleep(10)", slices));
  return calls;
}

class ClickWorkerTest : public AppTest {
 protected:
  // Both recorders are attached before a test can start a run, so the texts include the countdown
  // from its first "3".
  ClickWorkerTest() : status(Record(*form->Label9)), caption(Record(*form)) {}

  void Fill(const RunFields& fields) {
    Type(*form->click, fields.clicks);
    Type(*form->edit1, fields.interval);
    // This toggles the box rather than setting it, so it must be unchecked beforehand. Tests that
    // call Run repeatedly with autostop on therefore uncheck it before each run; otherwise every
    // second run would go without pauses.
    if (fields.autostop)
      form->PCheck1->UserToggle();
    Type(*form->edit2, fields.every);
    Type(*form->edit3, fields.pause);
    form->RadioGroup1->UserChoose(fields.button);
    // The pause item is not set back when randomPauses is false: a choice made by an earlier Fill
    // on the same form stays.
    if (fields.randomPauses) {
      form->autostopBox->UserChoose(1);
      form->memoIntervals->UserEdit(fields.list);
    }
  }

  // A run started with a mouse click on "GO !", to its end.
  void Run(const RunFields& fields) {
    Fill(fields);
    ClickGo();
    // A fatal failure here leaves only Run; the calling test still goes on to its own checks.
    ASSERT_NE(MyThread, nullptr) << "the start was refused";
    FinishActiveRun();
  }

  // Other recorded calls, such as GetMessageExtraInfo, are left out, so the sequences compared
  // hold only clicks and waits.
  std::vector<std::string> Clicks() const { return fake.Trace({"mouse_event", "Sleep"}); }
  // Counts how often the window's caption was set back to the application title since the recorder
  // was attached or last cleared.
  int Restores() const {
    return std::count(caption.texts.begin(), caption.texts.end(), std::string(kApplicationTitle));
  }

  RecordingWidget& status;
  RecordingWidget& caption;
};

TEST_F(ClickWorkerTest, NormalRun_CountsDownClicksAndWaitsEachInterval) {
  Run({.clicks = "3", .interval = "20"});

  // The 20 ms interval is two 10 ms slices, and the third click is followed by its interval too.
  std::vector<std::string> expected = kCountdown;
  for (int i = 0; i < 3; ++i)
    Append(expected, LeftClickThen(2));
  EXPECT_EQ(Clicks(), expected);
  EXPECT_EQ(status.texts,
            (std::vector<std::string>{"3", "2", "1", "0", "1 [3]", "2 [3]", "3 [3]"}));
  EXPECT_EQ(form->Label9->Caption(), "3 [3]") << "the status line keeps the last progress";
  EXPECT_EQ(form->Caption(), kApplicationTitle);
  EXPECT_EQ(application.Title(), kApplicationTitle);
  EXPECT_EQ(Restores(), 1);
  EXPECT_TRUE(F2Held());
  EXPECT_FALSE(EscapeHeld());
  EXPECT_EQ(fake.CountCalls("BeginPreciseTiming"), 1);
  EXPECT_EQ(fake.PreciseTimingDepth(), 0) << "the timer resolution is given back";
}

TEST_F(ClickWorkerTest, ExtraInfo_IsFetchedAnewForEachPressAndRelease) {
  // The fake's value starts at 7 and rises by 1 with each fetch. Two clicks thus have to carry 7,
  // 8, 9 and 10; a value fetched once and reused would show as a repeat.
  fake.SetMessageExtraInfo(7, 1);
  Run({.clicks = "2"});
  EXPECT_EQ(fake.Trace({"mouse_event", "GetMessageExtraInfo"}),
            (std::vector<std::string>{"GetMessageExtraInfo()", "mouse_event(0x2,0,0,0,7)",
                                      "GetMessageExtraInfo()", "mouse_event(0x4,0,0,0,8)",
                                      "GetMessageExtraInfo()", "mouse_event(0x2,0,0,0,9)",
                                      "GetMessageExtraInfo()", "mouse_event(0x4,0,0,0,10)"}));
}

TEST_F(ClickWorkerTest, ButtonChoice_GivesItsPairOfFlags) {
  struct Case {
    int button;
    const char* down;
    const char* up;
  };
  for (const Case& c : {Case{0, "mouse_event(0x2,0,0,0,0)", "mouse_event(0x4,0,0,0,0)"},
                        Case{1, "mouse_event(0x20,0,0,0,0)", "mouse_event(0x40,0,0,0,0)"},
                        Case{2, "mouse_event(0x8,0,0,0,0)", "mouse_event(0x10,0,0,0,0)"}}) {
    fake.ClearCalls();
    Run({.clicks = "1", .button = c.button});
    EXPECT_EQ(fake.Trace({"mouse_event"}), (std::vector<std::string>{c.down, c.up}))
        << "button " << c.button;
  }
}

// Fill chooses button 0, so flags 0x2 and 0x4 in the trace would mean that the choice was read at
// the start and not after the countdown had begun.
TEST_F(ClickWorkerTest, ButtonChangedDuringCountdown_IsTheOneClicked) {
  Fill({.clicks = "1"});
  // "Right button" chosen while "2" is shown.
  status.onChange = [this](Aspect) {
    if (form->Label9->Caption() == "2")
      form->RadioGroup1->UserChoose(2);
  };
  ClickGo();
  FinishActiveRun();
  EXPECT_EQ(fake.Trace({"mouse_event"}),
            (std::vector<std::string>{"mouse_event(0x8,0,0,0,0)", "mouse_event(0x10,0,0,0,0)"}));
}

TEST_F(ClickWorkerTest, ClickCountOfZeroOrBelow_LocksAndRestoresButClicksNothing) {
  for (const char* clicks : {"0", "-5"}) {
    RecordingWidget& clickField = Record(*form->click);
    Run({.clicks = clicks});
    EXPECT_EQ(fake.CountCalls("mouse_event"), 0) << clicks;
    // With no click due there is no progress text, so the countdown's last "0" stays on the status
    // line.
    EXPECT_EQ(form->Label9->Caption(), "0") << clicks;
    // The click field is disabled once and enabled once, which shows that the run still goes
    // through its locking and restoring.
    EXPECT_EQ(clickField.enabled, (std::vector<bool>{false, true})) << clicks;
  }
}

TEST_F(ClickWorkerTest, HotkeyStart_ShowsTheCountdownWithoutWaiting) {
  Fill({.clicks = "2", .interval = "10"});
  Press(kF2);
  FinishActiveRun();
  // The expected calls start without kCountdown, although the four countdown statuses are still
  // shown.
  std::vector<std::string> expected;
  for (int i = 0; i < 2; ++i)
    Append(expected, LeftClickThen(1));
  EXPECT_EQ(Clicks(), expected);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"3", "2", "1", "0", "1 [2]", "2 [2]"}));
}

// The interval is divided by ten and the rest dropped: 19 ms gives one slice, 9 ms none. A
// negative interval gives none either.
TEST_F(ClickWorkerTest, Interval_WaitsWholeTensOfMilliseconds) {
  struct Case {
    const char* interval;
    int sleeps;
  };
  for (const Case& c :
       {Case{"9", 0}, Case{"10", 1}, Case{"19", 1}, Case{"-15", 0}, Case{"100", 10}}) {
    fake.ClearCalls();
    Run({.clicks = "2", .interval = c.interval});
    std::vector<std::string> expected = kCountdown;
    for (int i = 0; i < 2; ++i)
      Append(expected, LeftClickThen(c.sleeps));
    EXPECT_EQ(Clicks(), expected) << "interval " << c.interval;
  }
}

// The number of 10 ms slices waited after each click, in order.
std::vector<int> SlicesAfterEachClick(const std::vector<std::string>& trace) {
  std::vector<int> slices;
  for (const std::string& call : trace) {
    // A button release opens a new entry and the 10 ms sleeps after it are added to that entry.
    // The countdown's Sleep(1000) matches neither test. For example, press, release, two sleeps,
    // press, release gives {2, 0}.
    if (call.rfind("mouse_event(0x4", 0) == 0)
      slices.push_back(0);
    if (call == "Sleep(10)" && !slices.empty())
      ++slices.back();
  }
  return slices;
}

// With every = 2, clicks 2 and 4 wait 1 + 3 = 4 slices and the others 1. The sign is ignored, so
// -2 behaves like 2. With 6 the five clicks never reach a pause, and 0 means no pause at all.
TEST_F(ClickWorkerTest, FixedPause_FollowsEveryNthClickAfterItsInterval) {
  struct Case {
    const char* every;
    std::vector<int> slices;  // interval 10 ms (1 slice) + pause 30 ms (3)
  };
  for (const Case& c :
       {Case{"2", {1, 4, 1, 4, 1}}, Case{"1", {4, 4, 4, 4, 4}}, Case{"-2", {1, 4, 1, 4, 1}},
        Case{"6", {1, 1, 1, 1, 1}}, Case{"0", {1, 1, 1, 1, 1}}}) {
    fake.ClearCalls();
    form->PCheck1->SetChecked(false);
    Run({.clicks = "5", .interval = "10", .autostop = true, .every = c.every, .pause = "30"});
    EXPECT_EQ(SlicesAfterEachClick(Clicks()), c.slices) << "every " << c.every;
    EXPECT_EQ(form->Label9->Caption(), "5 [5]") << "every " << c.every;
  }
}

TEST_F(ClickWorkerTest, AutostopOff_MakesNoPauseWhateverTheOtherSettings) {
  Run({.clicks = "3",
       .autostop = false,
       .every = "1",
       .pause = "50",
       .randomPauses = true,
       .list = "70"});
  // The interval is 0, so a slice after any click could only come from the 50 ms pause or the
  // listed 70 ms.
  EXPECT_EQ(SlicesAfterEachClick(Clicks()), (std::vector<int>{0, 0, 0}));
}

// Pauses are cut to whole 10 ms slices like intervals, so 9 ms comes to nothing.
TEST_F(ClickWorkerTest, ShortOrNegativePause_IsNoPause) {
  for (const char* pause : {"9", "0", "-40"}) {
    fake.ClearCalls();
    form->PCheck1->SetChecked(false);
    Run({.clicks = "2", .autostop = true, .every = "1", .pause = pause});
    EXPECT_EQ(SlicesAfterEachClick(Clicks()), (std::vector<int>{0, 0})) << pause;
  }
}

// The interval is 0, so each count is the drawn pause alone: 30 ms is 3 slices and 50 ms is 5. The
// line "abc" is not a number, yet it takes part in the draw and must give 10 slices, or 100 ms.
// 200 draws leave room for each of the three to turn up.
TEST_F(ClickWorkerTest, RandomPauses_AreDrawnOnlyFromTheList) {
  RandSeed(1);
  Run({.clicks = "200",
       .autostop = true,
       .every = "1",
       .randomPauses = true,
       .list = "30\r\n50\r\nabc"});
  std::vector<int> seen = SlicesAfterEachClick(Clicks());
  ASSERT_EQ(seen.size(), 200u);
  for (int slices : seen)
    EXPECT_TRUE(slices == 3 || slices == 5 || slices == 10) << slices;
  for (int listed : {3, 5, 10}) {
    EXPECT_NE(std::count(seen.begin(), seen.end(), listed), 0) << "never drew " << listed;
  }
}

// Where a stop request arrives, and what the run must have done by its end.
struct StopCase {
  const char* name;
  int atSleep;  // the fake's Sleep call during which the stop is requested
  std::vector<std::string> lastStatuses;
  int clicksMade;
  // Whether the run got as far as locking the fields. A stop before that leaves the click field
  // without any recorded change.
  bool prepared;
};

// The progress text comes before its click, so a stop during the wait after "0" shows "1 [3]" and
// "Stopped at 1" with no click made. Stops during a later interval or pause report the number of
// clicks really made.
TEST_F(ClickWorkerTest, StopRequest_EndsTheRunAtTheNextStopTest) {
  // 3 clicks, interval 20 ms (2 slices), a 30 ms pause (3 slices) after click 2.
  // Sleeps: 1-4 countdown; click 1: 5-6; click 2: 7-8, pause 9-11; click 3: 12-13.
  const std::vector<StopCase> cases = {
      {"during the wait after 3", 1, {"3", "Stopped"}, 0, false},
      {"during the wait after 1", 3, {"1", "Stopped"}, 0, false},
      {"during the wait after 0", 4, {"1 [3]", "Stopped at 1"}, 0, true},
      {"during an interval", 7, {"2 [3]", "Stopped at 2"}, 2, true},
      {"during a pause", 10, {"2 [3]", "Stopped at 2"}, 2, true},
      {"after the last click", 13, {"3 [3]", "Stopped at 3"}, 3, true},
  };
  for (const StopCase& c : cases) {
    fake.ClearCalls();
    form->PCheck1->SetChecked(false);
    status.texts.clear();
    caption.texts.clear();
    RecordingWidget& clickField = Record(*form->click);
    // The fake's sleep count runs on from one case to the next, so the hook subtracts this start
    // to get the number within the case.
    const int firstSleep = fake.SleepCount();
    fake.SetSleepHook([&c, firstSleep](int sleepNumber, std::uint32_t) {
      // The hook runs inside Sleep, on the worker's own thread, so Current() is the worker to be
      // stopped.
      if (sleepNumber - firstSleep == c.atSleep)
        TThread::Current()->Terminate();
    });
    Run({.clicks = "3", .interval = "20", .autostop = true, .every = "2", .pause = "30"});
    fake.SetSleepHook(nullptr);

    ASSERT_GE(status.texts.size(), 2u) << c.name;
    EXPECT_EQ(std::vector<std::string>(status.texts.end() - 2, status.texts.end()), c.lastStatuses)
        << c.name;
    // Each click is two calls, a press and a release.
    EXPECT_EQ(fake.CountCalls("mouse_event"), 2 * c.clicksMade) << c.name;
    EXPECT_EQ(Restores(), 1) << c.name << ": the window is restored exactly once";
    const std::vector<bool> locked =
        c.prepared ? std::vector<bool>{false, true} : std::vector<bool>{};
    EXPECT_EQ(clickField.enabled, locked) << c.name;
    EXPECT_TRUE(F2Held()) << c.name;
    EXPECT_FALSE(EscapeHeld()) << c.name;
    EXPECT_EQ(fake.PreciseTimingDepth(), 0) << c.name;
  }
}

TEST_F(ClickWorkerTest, StopBetweenProgressAndClick_LeavesThatClickUnmade) {
  Fill({.clicks = "5"});
  status.onChange = [this](Aspect) {
    // Button2 is pressed while the status step for click 2 is still running, before its mouse
    // events. Only the two calls of click 1 may therefore appear.
    if (form->Label9->Caption() == "2 [5]")
      form->Button2->UserClick();
  };
  ClickGo();
  FinishActiveRun();
  EXPECT_EQ(std::vector<std::string>(status.texts.end() - 2, status.texts.end()),
            (std::vector<std::string>{"2 [5]", "Stopped at 2"}));
  EXPECT_EQ(fake.CountCalls("mouse_event"), 2);
}

TEST_F(ClickWorkerTest, StopWithNoClicksDue_AfterZeroEndsNormally) {
  fake.SetSleepHook([](int sleepNumber, std::uint32_t) {
    // Sleep 4 is the wait after "0", the last of the countdown. As no click is due, the stop
    // request goes unreported and "0" remains the last status.
    if (sleepNumber == 4)
      TThread::Current()->Terminate();
  });
  Run({.clicks = "0"});
  EXPECT_EQ(status.texts.back(), "0");
}

}  // namespace

namespace {

// On a real system sleeps overshoot and the status step takes time; the waits
// make up for both, so the clicks keep the period asked for.
TEST_F(ClickWorkerTest, Slices_TakeOvershootAndStatusStepOffTheWaits) {
  fake.SetSleepHook([this](int, std::uint32_t milliseconds) {
    // The clock is moved in microseconds. The countdown's one-second sleeps are left exact; only
    // the slices overshoot.
    if (milliseconds < 1000)
      fake.AdvanceClock(3000);  // every slice oversleeps 3 ms
  });
  status.onChange = [this](Aspect) { fake.AdvanceClock(2000); };  // a 2 ms status step
  Run({.clicks = "3", .interval = "30"});
  // Click 1 starts at t: slices due at t+10, +20, +30, entered at t+2, +13,
  // +23. Click 2 starts at t+33, 3 ms behind its due t+30, and goes on from
  // there.
  std::vector<std::string> expected = kCountdown;
  Append(expected, LeftClickThen(0));
  // Each wait runs to the slice's due time: 10 - 2 = 8, then 20 - 13 = 7 and 30 - 23 = 7.
  Append(expected, {"Sleep(8)", "Sleep(7)", "Sleep(7)"});
  for (int i = 0; i < 2; ++i) {
    Append(expected, LeftClickThen(0));
    // Click 2 starts at t+33 and its status step ends at t+35, so the slice due at t+40 needs only
    // 5 ms. Click 3 starts at t+63, still just 3 ms late, so the delay does not grow from click to
    // click.
    Append(expected, {"Sleep(5)", "Sleep(7)", "Sleep(7)"});
  }
  EXPECT_EQ(Clicks(), expected);
}

TEST_F(ClickWorkerTest, LateClick_StartsAfreshInsteadOfCatchingUpInABurst) {
  // Click 2 falls due 20 ms after click 1, and the stall ends 50 ms later. Its slices were due 10
  // and 20 ms into that stall, so both waits are 0. Click 3 is then 30 ms late and counts its
  // interval from its real start, which gives two full slices; measured from the old schedule they
  // would be 0 as well.
  status.onChange = [this](Aspect) {
    if (form->Label9->Caption() == "2 [3]")
      fake.AdvanceClock(50000);  // a 50 ms stall
  };
  Run({.clicks = "3", .interval = "20"});
  std::vector<std::string> expected = kCountdown;
  Append(expected, LeftClickThen(2));
  Append(expected, LeftClickThen(0));
  Append(expected, {"Sleep(0)", "Sleep(0)"});  // the stall took click 2's interval
  Append(expected, LeftClickThen(2));          // click 3 keeps its own
  EXPECT_EQ(Clicks(), expected);
}

}  // namespace
