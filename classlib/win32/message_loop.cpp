// The UI thread's message pump. Tab and Shift+Tab are taken here, before the
// message reaches the control, so that the focus follows the controls' tab
// order (the system's dialog navigation would follow their stacking order).
#include "backend.h"
#include "deferred_texts.h"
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

// Takes one message off the queue, if there is one, and hands it on.
bool DispatchOne() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    return false;
  if (!MovedFocus(message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace

namespace backend {

// One message at a time while waiting: a worker whose every click is a
// synchronous call keeps the queue from ever running empty, and the caller
// must get to look at its own state (the window closed, the run ended)
// between messages.
void PumpMessages(bool wait) {
  if (!wait) {
    while (DispatchOne()) {
    }
    CheckSynchronize();
    ShowDueTexts();
    return;
  }
  for (;;) {
    const bool dispatched = DispatchOne();
    const bool synchronized = CheckSynchronize();
    ShowDueTexts();
    if (dispatched || synchronized)
      return;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace backend
