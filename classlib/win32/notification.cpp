/*
 * Routes a message that a parent window received to the object registered for the child that sent
 * it. The link is a window property on the child: SetNotificationTarget writes or removes it, and
 * ForwardNotification finds the sender, reads the property and calls Notified. The property holds
 * a bare pointer and keeps nothing alive.
 */
#include "notification.h"

namespace {

constexpr const wchar_t* kTargetProperty = L"Tavimo.NotificationTarget";

HWND SenderOf(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_VSCROLL:
    case WM_HSCROLL:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // For a menu item hwndItem holds a menu handle, not a window.
      return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    default:
      return nullptr;
  }
}

}  // namespace

void SetNotificationTarget(HWND child, NotificationTarget* target) {
  if (target != nullptr) {
    SetPropW(child, kTargetProperty, target);
  } else {
    RemovePropW(child, kTargetProperty);
  }
}

bool ForwardNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND sender = SenderOf(message, lParam);
  if (sender == nullptr)
    return false;
  auto* target = static_cast<NotificationTarget*>(GetPropW(sender, kTargetProperty));
  if (target == nullptr)
    return false;
  return target->Notified(sender, message, wParam, lParam, result);
}
