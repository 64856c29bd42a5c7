// "STOP", the two hotkeys and the mouse press on "GO !".
#include "click_worker.h"
#include "main_form.h"
#include "os.h"
#include "run_parameters.h"

void TForm1::Button2Click(TComponent* /*Sender*/) {
  if (MyThread != nullptr)
    MyThread->Terminate();
}

void TForm1::qethHotKey1HotKey(TComponent* /*Sender*/) {
  os::Sys().MessageBeep(os::MB_ICONASTERISK);
  Button2Click(this);
}

void TForm1::qethHotKey2HotKey(TComponent* /*Sender*/) {
  hotKeyStart = true;
  os::Sys().MessageBeep(os::MB_ICONASTERISK);
  Button1Click(this);
}

void TForm1::Button1MouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                              TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
  hotKeyStart = false;
}
