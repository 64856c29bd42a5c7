// The program's start: the application object, the main window, the message
// loop, and a clean end whatever state the window was closed in.
#include "application.h"
#include "main_form.h"
#include "program_end.h"
#include "thread.h"

int main() {
  TApplication application;
  try {
    Application->Initialize();
    Application->SetTitle(kApplicationTitle);
    Application->CreateForm(Form1);
    Application->Run();
    StopRunForExit();
  } catch (const std::exception& error) {
    Application->ShowException(error);
    return 1;
  }
  // The last worker frees itself right after its FinishRun.
  TThread::WaitForAllEnded();
  return 0;
}
