// Standard controls tell their parent window about themselves (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*, scroll messages). The parent may be
// the form, a panel or a group box, so every parent hands such a message on
// to the widget that owns the child window that sent it.
#pragma once

#include "win32.h"

class NotificationTarget {
 public:
  // A message that `child` sent its parent; false when not handled here.
  virtual bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result) = 0;

 protected:
  ~NotificationTarget() = default;
};

// Names the widget that handles what `child` sends its parent; null removes it.
void SetNotificationTarget(HWND child, NotificationTarget* target);

// Hands a parent's notification to the target of the child that sent it;
// false when the message is none or its child has no target.
bool ForwardNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
