#include "wincontrol.h"

TWinControl::TWinControl(TComponent* owner) : TComponent(owner) {
  WindowProc = [this](TMessage& message) { WndProc(message); };
}

TWinControl* TWinControl::CreateParented(os::WindowHandle parentWindow) {
  auto* control = new TWinControl(nullptr);
  control->parentWindow_ = parentWindow;
  return control;
}

TWinControl::~TWinControl() {
  if (handle_ != 0)
    os::Sys().DestroyWindow(handle_);
}

os::WindowHandle TWinControl::Handle() {
  if (handle_ == 0)
    handle_ = os::Sys().CreateHiddenWindow(parentWindow_, *this);
  return handle_;
}

void TWinControl::WndProc(TMessage& message) {
  message.Result = os::Sys().DefWindowProc(handle_, message);
}

void TWinControl::ReceiveMessage(os::WindowHandle window, TMessage& message) {
  // Messages can arrive while the system is still making the window, before
  // CreateHiddenWindow has returned its handle.
  if (handle_ == 0)
    handle_ = window;
  WindowProc(message);
}
