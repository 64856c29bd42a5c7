/*
 * Builds the main window from its layout and ties the layout's names to the form's members and
 * handlers. The constructor registers the extra component class, gathers the names through
 * Published and hands them to LoadLayout, which ends by raising OnCreate. FormCreate therefore
 * runs while the constructor is still at work, with the component pointers already filled, and
 * brings the window to its idle state.
 */
#include "main_form.h"

#include "application.h"
#include "backend.h"
#include "random.h"
#include "run_parameters.h"

TForm1* Form1 = nullptr;

void RegisterProgramClasses() {
  // The static's initializer runs on the first call and later calls skip it, so another form could
  // not register the class twice.
  static const bool registered = [] {
    RegisterQethHotKeyClass();
    return true;
  }();
  (void)registered;
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  // The layout holds two hot key components, so their class has to be known before loading starts.
  RegisterProgramClasses();
  LoadLayout(*this, backend::LayoutResource("TFORM1"), Published());
}

LayoutBindings TForm1::Published() {
  LayoutBindings b;
  b.Field("Label1", Label1);
  b.Field("Label2", Label2);
  b.Field("Label3", Label3);
  b.Field("Label5", Label5);
  b.Field("Label6", Label6);
  b.Field("Label4", Label4);
  b.Field("qethHotKey1", qethHotKey1);
  b.Field("Label10", Label10);
  b.Field("bsBusinessSkinForm1", bsBusinessSkinForm1);
  b.Field("bsSkinData1", bsSkinData1);
  b.Field("bsCompressedStoredSkin1", bsCompressedStoredSkin1);
  b.Field("Button1", Button1);
  b.Field("Button2", Button2);
  b.Field("PCheck1", PCheck1);
  b.Field("edit1", edit1);
  b.Field("edit2", edit2);
  b.Field("click", click);
  b.Field("autostopBox", autostopBox);
  b.Field("RadioGroup1", RadioGroup1);
  b.Field("edit3", edit3);
  b.Field("Label9", Label9);
  b.Field("RandomIntervalsBox", RandomIntervalsBox);
  b.Field("Panel1", Panel1);
  b.Field("memoIntervals", memoIntervals);
  b.Field("bsSkinScrollBar1", bsSkinScrollBar1);
  b.Field("Panel2", Panel2);
  b.Field("bsSkinButton1", bsSkinButton1);
  b.Field("Label7", Label7);
  b.Field("Label8", Label8);
  b.Field("minInterval", minInterval);
  b.Field("maxInterval", maxInterval);
  b.Field("bsSkinMessage1", bsSkinMessage1);
  b.Field("Label11", Label11);
  b.Field("maxIntervals", maxIntervals);
  b.Field("qethHotKey2", qethHotKey2);

  // Turns a member function into a plain event by binding it to this form. The closure keeps a
  // bare `this`, so the events must not be raised after the form is gone.
  auto notify = [this](void (TForm1::*handler)(TComponent*)) -> TNotifyEvent {
    return [this, handler](TComponent* sender) { (this->*handler)(sender); };
  };
  auto mouse = [this](void (TForm1::*handler)(TComponent*, TMouseButton, TShiftState, int,
                                              int)) -> TMouseEvent {
    return [this, handler](TComponent* sender, TMouseButton button, TShiftState shift, int x,
                           int y) { (this->*handler)(sender, button, shift, x, y); };
  };
  b.notifyHandlers = {
      {"Button1Click", notify(&TForm1::Button1Click)},
      {"Button2Click", notify(&TForm1::Button2Click)},
      {"qethHotKey1HotKey", notify(&TForm1::qethHotKey1HotKey)},
      {"PCheck1Click", notify(&TForm1::PCheck1Click)},
      {"FormCreate", notify(&TForm1::FormCreate)},
      {"memoIntervalsChange", notify(&TForm1::memoIntervalsChange)},
      {"bsSkinButton1Click", notify(&TForm1::bsSkinButton1Click)},
      {"autostopBoxClick", notify(&TForm1::autostopBoxClick)},
      {"qethHotKey2HotKey", notify(&TForm1::qethHotKey2HotKey)},
  };
  b.mouseHandlers = {
      {"Label6MouseDown", mouse(&TForm1::Label6MouseDown)},
      {"Button1MouseDown", mouse(&TForm1::Button1MouseDown)},
  };
  return b;
}

void TForm1::FormCreate(TComponent* /*Sender*/) {
  // Seeds the generator before the delay list or a run's random pauses draw from it.
  Randomize();
  hotKeyStart = false;
  // A text of "100\r\n200\r\n" has 10 characters and keeps the first 8, "100\r\n200". The size
  // test matters because size() - 2 is unsigned and would wrap on a shorter text, making erase
  // throw.
  std::string text = memoIntervals->Text();
  // The layout ends every line with a break; the list shows none after its
  // last value.
  if (text.size() >= 2)
    text.erase(text.size() - 2);
  memoIntervals->SetText(text);
  // Idle means the start key is on; Button1Click and FinishRun swap it with the stop key.
  qethHotKey2->SetEnabled(true);
}

void TForm1::Label6MouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                             int /*X*/, int /*Y*/) {}
