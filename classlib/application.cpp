/*
 * Drives the program from its main form and hands the system work to the backend. Run shows that
 * form, then blocks for messages until it reports Closed. Guard wraps handlers so that an escaping
 * exception ends in an error box.
 */
#include "application.h"

#include "backend.h"
#include "sysutils.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
  if (Application == nullptr)
    Application = this;
}

TApplication::~TApplication() {
  // Destroyed here, not in the base destructor, so owned forms can still use Application while
  // they go.
  DestroyComponents();
  if (Application == this)
    Application = nullptr;
}

void TApplication::Initialize() {
  backend::Initialize();
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  backend::SetApplicationTitle(title);
}

void TApplication::Run() {
  if (mainForm_ == nullptr)
    return;
  backend::ShowForm(*mainForm_);
  while (!mainForm_->Closed())
    HandleMessage();
}

void TApplication::ProcessMessages() {
  backend::PumpMessages(false);
}

void TApplication::HandleMessage() {
  backend::PumpMessages(true);
}

void TApplication::ShowException(const std::exception& error) {
  backend::ShowErrorBox(title_, error.what());
}

void TApplication::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception("Unknown error"));
  }
}
