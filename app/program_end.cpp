/*
 * Ends an active run by handling messages, which the worker's Synchronize steps need, until
 * FinishRun empties MyThread.
 */
#include "program_end.h"

#include "application.h"
#include "main_form.h"
#include "run_parameters.h"

void StopRunForExit() {
  if (MyThread == nullptr)
    return;
  Form1->SetVisible(false);
  Form1->Button2Click(Form1);
  while (MyThread != nullptr)
    Application->HandleMessage();
}
