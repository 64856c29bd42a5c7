// "GO !": reads the run fields into the run parameters and starts the worker.
#include "application.h"
#include "click_worker.h"
#include "main_form.h"
#include "run_parameters.h"
#include "sysutils.h"

namespace {

constexpr std::int32_t kMaxIntervals = 10000;

enum class FieldsRead { Accepted, InvalidIntegers, NoIntervals };

// True while a start waits for the stopping run to end.
bool waitingForStoppingRun = false;

// One run at a time: a start made while the previous run is stopping waits,
// handling messages, until that run's FinishRun has run. Only then are the run
// parameters free to write and MyThread free to take. False when the window
// closed meanwhile.
bool WaitForStoppingRun() {
  waitingForStoppingRun = true;
  while (MyThread != nullptr && !Form1->Closed())
    Application->HandleMessage();
  waitingForStoppingRun = false;
  return MyThread == nullptr && !Form1->Closed();
}

FieldsRead ReadRunFields(TForm1& form) {
  try {
    clickCount = StrToInt(form.click->Text());
    clickInterval = StrToInt(form.edit1->Text());
    autostopOn = form.PCheck1->Checked();
    autostopEvery = StrToInt(form.edit2->Text());
    fixedPause = StrToInt(form.edit3->Text());
    if (form.autostopBox->ItemIndex() == 0) {
      randomPauses = 0;
      return FieldsRead::Accepted;
    }
    randomPauses = 1;
    TStrings& lines = form.memoIntervals->Lines();
    intervalCount = lines.Count();
    if (intervalCount > kMaxIntervals)
      intervalCount = kMaxIntervals;
    if (intervalCount < 1)
      return FieldsRead::NoIntervals;
    intervals.resize(intervalCount);
    for (std::int32_t i = 0; i < intervalCount; ++i) {
      intervals[i] = StrToIntDef(lines.Strings(i), 100);
    }
    return FieldsRead::Accepted;
  } catch (const std::exception&) {
    return FieldsRead::InvalidIntegers;
  }
}

}  // namespace

void TForm1::Button1Click(TComponent* /*Sender*/) {
  // A start tried while a refusal is still on screen would only stack a
  // second box over the first.
  if (bsSkinMessage1->Showing())
    return;
  // The waiting start takes the next run: a start tried meanwhile does
  // nothing, also one handled right after the old run's end in the same round
  // of messages, when MyThread is already empty.
  if (waitingForStoppingRun)
    return;
  if (MyThread != nullptr && !MyThread->Terminated())
    return;
  if (MyThread != nullptr && !WaitForStoppingRun())
    return;

  intervals.clear();
  switch (ReadRunFields(*this)) {
    case FieldsRead::InvalidIntegers:
      bsSkinMessage1->MessageDlg("Invalid integer values !", TMsgDlgType::mtError, mbOK, 0);
      return;
    case FieldsRead::NoIntervals:
      bsSkinMessage1->MessageDlg("No intervals !", TMsgDlgType::mtError, mbOK, 0);
      return;
    case FieldsRead::Accepted:
      break;
  }

  qethHotKey1->SetEnabled(true);
  qethHotKey2->SetEnabled(false);
  try {
    MyThread = TThread::Create<TMyThread>(false);
  } catch (...) {
    // No run started: the keys go back to their idle state rather than
    // leaving Escape taken from every other program with nothing to stop.
    qethHotKey1->SetEnabled(false);
    qethHotKey2->SetEnabled(true);
    throw;
  }
}
