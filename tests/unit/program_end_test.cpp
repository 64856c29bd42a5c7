// Closing the window, idle or during a run.
#include "program_end.h"

#include "app_fixture.h"

namespace {

class ProgramEndTest : public AppTest {};

TEST_F(ProgramEndTest, ClosingDuringARun_StopsItAndLetsItsWindowStepsRunFirst) {
  struct Case {
    const char* name;
    const char* status;  // the close comes right after this status is shown
    const char* lastStatus;
  };
  // "2" is a countdown step, before the first click, so the last status carries no number; "3 [5]"
  // follows the third of five clicks, hence "Stopped at 3".
  for (const Case& c :
       {Case{"countdown", "2", "Stopped"}, Case{"clicking", "3 [5]", "Stopped at 3"}}) {
    Type(*form->click, "5");
    Type(*form->edit1, "20");
    RecordingWidget& status = Record(*form->Label9);
    ClickGo();
    ASSERT_TRUE(headless::PumpUntil([&] { return form->Label9->Caption() == c.status; })) << c.name;
    form->Close();
    // The test pumps no messages after the close, so the steps the worker still has for the window
    // must be run within these two calls.
    StopRunForExit();

    EXPECT_EQ(MyThread, nullptr) << c.name;
    EXPECT_EQ(status.texts.back(), c.lastStatus) << c.name;
    EXPECT_EQ(form->Caption(), kApplicationTitle) << c.name << ": FinishRun ran";
    // A click is one press call and one release call, so an odd count would mean a press without
    // its release.
    EXPECT_EQ(fake.CountCalls("mouse_event") % 2, 0) << c.name << ": no button left down";
    TThread::WaitForAllEnded();
  }
}

TEST(ProgramEnd, DestroyingTheWindow_FreesBothKeys) {
  FakeSystem fake;
  headless::FakeScreen screen;
  {
    // The window goes with the application at the end of this block, so the checks on keys and
    // windows come after it.
    TApplication application;
    application.Initialize();
    application.CreateForm(Form1);
    EXPECT_EQ(fake.Holder(0, kF2) != 0, true);
    StopRunForExit();
  }
  EXPECT_FALSE(fake.IsHeld(0, kF2));
  EXPECT_FALSE(fake.IsHeld(0, kEscape));
  EXPECT_EQ(fake.WindowCount(), 0) << "the hotkeys' hidden windows are freed";
}

}  // namespace
