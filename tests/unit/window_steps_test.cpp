// What the window shows and allows in each phase of a run.
#include "app_fixture.h"

namespace {

// Sorts the controls into those a run locks and those it never touches, so that one ExpectPhase
// call covers the window. edit2 is in neither list because its state after a run depends on
// PCheck1.
class WindowStepsTest : public AppTest {
 protected:
  // The settings a run locks once its countdown is over.
  std::vector<TControl*> Settings() const {
    return {form->click, form->edit1, form->edit3, form->Button1, form->RadioGroup1, form->PCheck1};
  }
  // What stays usable in every phase.
  std::vector<TControl*> AlwaysEnabled() const {
    return {form->Button2,       form->autostopBox, form->RandomIntervalsBox, form->memoIntervals,
            form->bsSkinButton1, form->minInterval, form->maxInterval,        form->maxIntervals};
  }

  // The phase name goes into each failure message, since the same checks run for several phases.
  void ExpectPhase(const char* phase, bool settingsEnabled, bool edit2Enabled,
                   const std::string& caption, bool f2Held) {
    for (TControl* control : Settings()) {
      EXPECT_EQ(control->Enabled(), settingsEnabled) << phase << ": " << control->Name();
    }
    for (TControl* control : AlwaysEnabled()) {
      EXPECT_TRUE(control->Enabled()) << phase << ": " << control->Name();
    }
    EXPECT_EQ(form->edit2->Enabled(), edit2Enabled) << phase;
    EXPECT_EQ(form->Caption(), caption) << phase;
    EXPECT_EQ(application.Title(), caption) << phase;
    EXPECT_EQ(F2Held(), f2Held) << phase;
    // Exactly one of the two keys is held at a time: F2 while idle, Escape from the countdown to
    // the end of the run.
    EXPECT_EQ(EscapeHeld(), !f2Held) << phase;
  }
};

TEST_F(WindowStepsTest, EachPhase_EnablesAndShowsWhatItShould) {
  Type(*form->click, "2");
  // edit2 follows this box once a run is over, which is why the last ExpectPhase expects it to be
  // enabled.
  form->PCheck1->UserToggle();
  ExpectPhase("idle", true, true, kApplicationTitle, true);
  EXPECT_EQ(form->Label9->Caption(), "    ") << "four blanks before the first run";

  // The caption is the last of the three places a status goes to.
  RecordingWidget& caption = Record(*form);
  // The flags make each phase be checked once and prove that it was reached; without them a status
  // that never appeared would skip its checks unnoticed.
  bool countdownChecked = false, clickingChecked = false;
  caption.onChange = [&](Aspect) {
    const std::string shown = form->Caption();
    if (shown == "2" && !countdownChecked) {
      ExpectPhase("countdown", true, true, "2", false);
      countdownChecked = true;
    }
    // This is the last status of the run, and the settings are still locked when it appears.
    if (shown == "2 [2]" && !clickingChecked) {
      ExpectPhase("clicking", false, false, "2 [2]", false);
      clickingChecked = true;
    }
  };
  ClickGo();
  FinishActiveRun();
  EXPECT_TRUE(countdownChecked && clickingChecked);
  ExpectPhase("after the run", true, true, kApplicationTitle, true);
  EXPECT_EQ(form->Label9->Caption(), "2 [2]") << "the status line keeps the last status";
  EXPECT_EQ(MyThread, nullptr);
}

TEST_F(WindowStepsTest, CheckBoxToggledDuringCountdown_DecidesEdit2AfterTheRun) {
  for (bool checkedAtEnd : {true, false}) {
    // The box starts opposite to the wanted end state and is flipped during the countdown, when it
    // is still enabled. A run that remembered the state from its start would leave edit2 the wrong
    // way round.
    form->PCheck1->SetChecked(!checkedAtEnd);
    RecordingWidget& status = Record(*form->Label9);
    status.onChange = [this](Aspect) {
      if (form->Label9->Caption() == "1")
        form->PCheck1->UserToggle();
    };
    Type(*form->click, "1");
    ClickGo();
    FinishActiveRun();
    EXPECT_EQ(form->edit2->Enabled(), checkedAtEnd);
    EXPECT_TRUE(form->edit3->Enabled()) << "edit3 is enabled either way";
  }
}

TEST_F(WindowStepsTest, OpenMessageBox_DoesNotHoldTheRunUp) {
  Type(*form->click, "3");
  // A minimum of 500 above a maximum of 10 is what makes the button open the message box.
  Type(*form->minInterval, "500");
  Type(*form->maxInterval, "10");
  std::vector<std::string> statusesBehindTheBox;
  // The hook runs while UserClick is still inside the open box, and it pumps until the run has
  // finished. The texts are copied out because the recorder is a local of the hook.
  screen.whileMessageBoxOpen = [&](const headless::MessageBoxShown&) {
    RecordingWidget& status = Record(*form->Label9);
    headless::PumpUntil([] { return MyThread == nullptr; });
    statusesBehindTheBox = status.texts;
  };
  ClickGo();
  form->bsSkinButton1->UserClick();  // "Invalid range !" while the run counts down
  ASSERT_EQ(screen.messageBoxes.size(), 1u);
  EXPECT_EQ(screen.messageBoxes[0].text, "Invalid range !");
  EXPECT_FALSE(statusesBehindTheBox.empty());
  // The final status arrived while the box was open, so all three clicks were made behind it.
  EXPECT_EQ(statusesBehindTheBox.back(), "3 [3]");
  EXPECT_EQ(MyThread, nullptr);
  TThread::WaitForAllEnded();
}

}  // namespace
