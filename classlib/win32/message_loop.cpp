// The UI thread's message pump. Tab and Shift+Tab are taken here, before the
// message reaches the control, so that the focus follows the controls' tab
// order (the system's dialog navigation would follow their stacking order).
#include <atomic>

#include "backend.h"
#include "deferred_texts.h"
#include "form_widget.h"
#include "thread.h"
#include "ui_wake.h"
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

// A worker that finds the UI thread waiting here sets an event: one call
// into the system, where posting a message takes one and taking it off the
// queue another. In any other loop (a message box's) the worker posts.
HANDLE callEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
std::atomic<bool> waitingForCall{false};
// The last wait ended for a call: the queue needs no look before the next
// wait, which ends at once if a message is in it.
bool lastWaitEndedForCall = false;

}  // namespace

bool SignalWaitingUiThread() {
  if (callEvent == nullptr || !waitingForCall.load())
    return false;
  return SetEvent(callEvent) != FALSE;
}

namespace backend {

// One message or the waiting calls at a time: a worker whose every click is
// a synchronous call keeps the UI thread busy, and the caller must get to
// look at its own state (the window closed, the run ended) between them.
void PumpMessages(bool wait) {
  if (!wait) {
    while (DispatchOne()) {
    }
    CheckSynchronize();
    ShowDueTexts();
    return;
  }
  for (;;) {
    if (CheckSynchronize()) {
      ShowDueTexts();
      return;
    }
    if (!lastWaitEndedForCall && DispatchOne()) {
      CheckSynchronize();
      ShowDueTexts();
      return;
    }
    lastWaitEndedForCall = false;
    ShowDueTexts();
    // A call queued before the flag went up came with a posted message,
    // which ends the wait as well.
    waitingForCall.store(true);
    const DWORD woke = MsgWaitForMultipleObjectsEx(callEvent != nullptr ? 1 : 0, &callEvent,
                                                   INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    waitingForCall.store(false);
    lastWaitEndedForCall = callEvent != nullptr && woke == WAIT_OBJECT_0;
  }
}

}  // namespace backend
