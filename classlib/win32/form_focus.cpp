// The form's keyboard focus: Tab order, the control that gets the focus
// when the form is activated, and the control after one that goes.
#include <vector>

#include "form_widget.h"

namespace {

bool IsSingleLineEdit(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"Edit") == 0 && (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) == 0;
}

int IndexOf(const std::vector<TabStop>& stops, HWND window) {
  for (size_t i = 0; i < stops.size(); ++i) {
    if (stops[i].focus == window || stops[i].owner == window || IsChild(stops[i].owner, window)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

std::vector<TabStop> FormWidget::TabStops() const {
  std::vector<TabStop> stops;
  CollectChildTabStops(form_, stops);
  return stops;
}

void FormWidget::MoveFocus(bool forward) {
  if (rolledUp_)
    return;
  const std::vector<TabStop> stops = TabStops();
  if (stops.empty())
    return;
  const int count = static_cast<int>(stops.size());
  const int at = IndexOf(stops, GetFocus());
  int next;
  if (at < 0) {
    next = forward ? 0 : count - 1;
  } else {
    next = (at + (forward ? 1 : count - 1)) % count;
  }
  Focus(stops[next].focus);
}

void FormWidget::MoveFocusOutOf(HWND leaving) {
  const std::vector<TabStop> stops = TabStops();
  const int count = static_cast<int>(stops.size());
  const int at = IndexOf(stops, leaving);
  HWND next = Handle();
  for (int step = 1; step <= count; ++step) {
    const TabStop& stop = stops[((at < 0 ? 0 : at) + step) % count];
    if (stop.owner != leaving && !IsChild(leaving, stop.owner)) {
      next = stop.focus;
      break;
    }
  }
  // Setting the focus in a window behind another program's would bring it
  // to the front (Wine moves the X focus to it); it gets the focus when it
  // is activated again.
  if (GetForegroundWindow() != Handle()) {
    lastFocus_ = next;
  } else if (next == Handle()) {
    SetFocus(Handle());
  } else {
    Focus(next);
  }
}

void FormWidget::Focus(HWND window) {
  SetFocus(window);
  // As in dialogs: tabbing into an edit selects its text.
  if (IsSingleLineEdit(window))
    SendMessageW(window, EM_SETSEL, 0, -1);
}

void FormWidget::RememberFocus() {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(Handle(), focus))
    lastFocus_ = focus;
}

void FormWidget::RestoreFocus() {
  if (rolledUp_) {
    SetFocus(Handle());
    return;
  }
  if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_) &&
      ControlWidget::Usable(lastFocus_)) {
    SetFocus(lastFocus_);
    return;
  }
  const std::vector<TabStop> stops = TabStops();
  if (stops.empty()) {
    SetFocus(Handle());
  } else {
    SetFocus(stops.front().focus);
  }
}
