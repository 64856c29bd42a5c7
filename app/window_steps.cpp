// The three steps a run has the UI thread make on the window.
#include "application.h"
#include "click_worker.h"
#include "main_form.h"
#include "os.h"
#include "run_parameters.h"

namespace {

struct ButtonFlags {
  std::uint32_t down;
  std::uint32_t up;
};

// Item 1 is the middle button and item 2 the right; any other index, a negative one included,
// gives the left.
ButtonFlags FlagsForButton(int itemIndex) {
  switch (itemIndex) {
    case 1:
      return {os::MOUSEEVENTF_MIDDLEDOWN, os::MOUSEEVENTF_MIDDLEUP};
    case 2:
      return {os::MOUSEEVENTF_RIGHTDOWN, os::MOUSEEVENTF_RIGHTUP};
    default:
      return {os::MOUSEEVENTF_LEFTDOWN, os::MOUSEEVENTF_LEFTUP};
  }
}

}  // namespace

// Runs once the countdown is over, so the mouse button can still be changed during it, while the
// counts and times were already read by Button1Click.
void TMyThread::PrepareRun() {
  Form1->click->SetEnabled(false);
  Form1->edit1->SetEnabled(false);
  Form1->edit2->SetEnabled(false);
  Form1->edit3->SetEnabled(false);
  Form1->Button1->SetEnabled(false);
  Form1->RadioGroup1->SetEnabled(false);
  Form1->PCheck1->SetEnabled(false);

  const ButtonFlags flags = FlagsForButton(Form1->RadioGroup1->ItemIndex());
  buttonDownFlag = flags.down;
  buttonUpFlag = flags.up;
}

// The worker waits in Synchronize meanwhile, so statusText does not change while it is read here.
void TMyThread::ShowStatus() {
  Form1->Label9->SetCaption(statusText);
  Application->SetTitle(statusText);
  Form1->SetCaption(statusText);
}

void TMyThread::FinishRun() {
  Form1->SetCaption(kApplicationTitle);
  Application->SetTitle(kApplicationTitle);
  Form1->click->SetEnabled(true);
  Form1->edit1->SetEnabled(true);
  Form1->Button1->SetEnabled(true);
  Form1->RadioGroup1->SetEnabled(true);
  Form1->edit3->SetEnabled(true);
  // The period field follows the check box, as in PCheck1Click.
  Form1->edit2->SetEnabled(Form1->PCheck1->Checked());
  Form1->PCheck1->SetEnabled(true);
  Form1->qethHotKey1->SetEnabled(false);
  Form1->qethHotKey2->SetEnabled(true);
  // Lets the loops in StopRunForExit and WaitForStoppingRun end. The worker frees itself, so the
  // pointer must not outlive this step.
  MyThread = nullptr;
}
