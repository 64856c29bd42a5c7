// The UI thread's message pump. Tab and Shift+Tab are taken here, before the
// message reaches the control, so that the focus follows the controls' tab
// order (the system's dialog navigation would follow their stacking order).
#include "backend.h"
#include "form_widget.h"
#include "thread.h"
#include "win32.h"

namespace {

bool MovedFocus(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
    return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
    return false;
  FormWidget* form = FormWidget::FromWindow(GetAncestor(message.hwnd, GA_ROOT));
  if (form == nullptr)
    return false;
  form->MoveFocus(GetKeyState(VK_SHIFT) >= 0);
  return true;
}

}  // namespace

namespace backend {

void PumpMessages(bool wait) {
  for (;;) {
    bool handled = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      handled = true;
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      if (MovedFocus(message))
        continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (CheckSynchronize())
      handled = true;
    if (handled || !wait)
      return;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace backend
