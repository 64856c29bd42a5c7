#include "receiver_window.h"

namespace {

// The class name the VCL gives its utility windows.
constexpr const wchar_t* kClassName = L"TPUtilWindow";

}  // namespace

ReceiverWindow::ReceiverWindow(HWND owner, os::WindowReceiver& receiver) : receiver_(receiver) {
  RegisterWindowClass(kClassName, 0, nullptr);
  CreateArgs args;
  args.className = kClassName;
  args.style = WS_POPUP;
  // A top-level window owned by `owner`: no WS_CHILD, so it is no child.
  args.parent = owner;
  Create(args);
}

ReceiverWindow::~ReceiverWindow() = default;

LRESULT ReceiverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  os::TMessage forwarded;
  forwarded.Msg = message;
  forwarded.WParam = wParam;
  forwarded.LParam = lParam;
  receiver_.ReceiveMessage(reinterpret_cast<os::WindowHandle>(Handle()), forwarded);
  return forwarded.Result;
}
