/*
 * Ties a control to its native child window in both directions. Changes of the control come in
 * through Changed, which updates the window and then lets ChangedMore handle the rest. Messages of
 * the window come in through SubclassProcedure, which hands them to the virtual Subclassed and
 * from there to the system's own handling. A derived class has to call Create before anything uses
 * the window, and the parent's window must exist by then. Either side may go first: the destructor
 * destroys a living window, and WM_NCDESTROY clears the handle of a widget that outlives it.
 */
#include "control_widget.h"

#include <algorithm>

#include "button_notifications.h"
#include "control_id.h"
#include "dpi.h"
#include "form_widget.h"
#include "guard.h"
#include "os_error.h"
#include "sysutils.h"
#include "text.h"
#include "win32.h"

namespace {

// A mouse message's key flags do not include Alt, so that one is read from the keyboard state,
// where a negative value means held down. Ctrl with the left button gives 4 + 8 = 12.
TShiftState ShiftOf(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT)
    shift |= 1;
  if (GetKeyState(VK_MENU) < 0)
    shift |= 2;
  if (keys & MK_CONTROL)
    shift |= 4;
  if (keys & MK_LBUTTON)
    shift |= 8;
  if (keys & MK_RBUTTON)
    shift |= 16;
  if (keys & MK_MBUTTON)
    shift |= 32;
  return shift;
}

bool PressedButton(UINT message, TMouseButton& button) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // In a window class that takes double clicks, the second of two quick presses arrives as
    // DBLCLK in place of DOWN; without these cases it would go unreported.
    case WM_LBUTTONDBLCLK:
      button = TMouseButton::mbLeft;
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      button = TMouseButton::mbRight;
      return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      button = TMouseButton::mbMiddle;
      return true;
    default:
      return false;
  }
}

// The window that a control's window goes into: its parent's.
HWND ParentWindowOf(const TControl& control) {
  TControl* parent = control.Parent();
  auto* native = parent != nullptr ? dynamic_cast<NativeParent*>(parent->GetWidget()) : nullptr;
  if (native == nullptr)
    throw Exception("The parent of " + control.Name() + " has no window");
  return native->ChildParent();
}

// The control's rectangle at 96 DPI, scaled to the screen.
RECT ScaledBounds(const TControl& control) {
  // The edges are scaled, not the width and height, so that neighbours still meet after rounding.
  // At 144 DPI, Left 5 and Width 5 give edges 8 and 15, and a neighbour at 10 starts at 15; a
  // scaled width of 8 would overlap it by a pixel.
  return RECT{Scale(control.Left()), Scale(control.Top()), Scale(control.Left() + control.Width()),
              Scale(control.Top() + control.Height())};
}

}  // namespace

ControlWidget::ControlWidget(TControl& control) : control_(control) {}

ControlWidget::~ControlWidget() {
  if (hwnd_ == nullptr)
    return;
  // Both links to this object are cut before DestroyWindow, whose messages would otherwise reach a
  // widget whose derived part is already gone.
  SetNotificationTarget(hwnd_, nullptr);
  RemoveWindowSubclass(hwnd_, SubclassProcedure, 0);
  if (IsWindow(hwnd_))
    DestroyWindow(hwnd_);
}

void ControlWidget::Create(const Native& native) {
  const RECT place = Placement();
  DWORD style = native.style | WS_CHILD | WS_CLIPSIBLINGS;
  if (control_.Visible())
    style |= WS_VISIBLE;
  if (!control_.Enabled())
    style |= WS_DISABLED;
  hwnd_ = CreateWindowExW(
      native.exStyle | WS_EX_NOPARENTNOTIFY, native.className, native.text.c_str(), style,
      place.left, place.top, place.right - place.left, place.bottom - place.top,
      ParentWindowOf(control_),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdForName(control_.Name()))),
      GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr)
    ThrowLastError("Cannot create the window of " + control_.Name());
  SetWindowSubclass(hwnd_, SubclassProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  SetNotificationTarget(hwnd_, this);
}

RECT ControlWidget::Placement() const {
  return ScaledBounds(control_);
}

void ControlWidget::Changed(Aspect aspect) {
  switch (aspect) {
    case Aspect::Enabled:
      if (!control_.Enabled())
        GiveUpFocus();
      EnableWindow(hwnd_, control_.Enabled());
      break;
    case Aspect::Visible:
      if (!control_.Visible())
        GiveUpFocus();
      ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Aspect::Bounds: {
      const RECT place = Placement();
      SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    default:
      break;
  }
  // Runs for every aspect, also those handled above, and after the window has been updated.
  ChangedMore(aspect);
}

bool ControlWidget::Notified(HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN)
    return false;
  result = FaceBrush();
  return true;
}

void ControlWidget::CollectTabStops(std::vector<TabStop>& stops) {
  if (TakesFocus() && Usable(hwnd_))
    stops.push_back({hwnd_, hwnd_});
}

bool ControlWidget::Usable(HWND window) {
  if (!IsWindowVisible(window))
    return false;
  // IsWindowVisible already takes the parents into account, but IsWindowEnabled looks at one
  // window alone, hence the walk upwards. It ends at the first window without WS_CHILD, whose own
  // enabled state is not tested.
  for (HWND h = window; h != nullptr && (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) != 0;
       h = GetParent(h)) {
    if (!IsWindowEnabled(h))
      return false;
  }
  return true;
}

LRESULT ControlWidget::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
  // Comes before the default handling, so the control hears of a press before the native window
  // acts on it.
  ReportPress(message, wParam, lParam);
  if (message == WM_SETCURSOR && control_.Cursor() == crHandPoint && LOWORD(lParam) == HTCLIENT) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  }
  return Default(message, wParam, lParam);
}

void ControlWidget::ReportPress(UINT message, WPARAM wParam, LPARAM lParam) {
  TMouseButton button;
  if (!PressedButton(message, button))
    return;
  // The coordinates are signed 16-bit values: without the cast, -1 would be read as 65535. Unscale
  // takes them back to the layout's 96 DPI, so pixel 30 at 144 DPI is reported as 20.
  const int x = Unscale(static_cast<short>(LOWORD(lParam)));
  const int y = Unscale(static_cast<short>(HIWORD(lParam)));
  Guarded([&] { control_.UserMouseDown(button, ShiftOf(wParam), x, y); });
}

LRESULT ControlWidget::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(hwnd_, message, wParam, lParam);
}

bool ControlWidget::AnswerSelfPainted(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SETTEXT:
      // Goes straight to DefWindowProcW, past the window class's own procedure: the text is
      // stored, and the drawing is left to the invalidation that follows.
      result = DefWindowProcW(hwnd_, message, wParam, lParam);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return true;
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, FALSE);
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT:
      Paint();
      result = 0;
      return true;
    default:
      return false;
  }
}

void ControlWidget::SetTextQuietly(const std::wstring& text) {
  // SetWindowTextW returns only after the window has handled the new text, so an edit's change
  // notification arrives while the flag is still set.
  settingText_ = true;
  SetWindowTextW(hwnd_, text.c_str());
  settingText_ = false;
}

void ControlWidget::SetFont(HFONT font) {
  font_ = font;
  // Not painted now: a new window paints once it is shown, a changed font
  // comes with a repaint of its own.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void ControlWidget::GiveUpFocus() {
  HWND focus = GetFocus();
  if (focus != hwnd_ && !IsChild(hwnd_, focus))
    return;
  if (FormWidget* form = FormWidgetOf(control_))
    form->MoveFocusOutOf(hwnd_);
}

LRESULT CALLBACK ControlWidget::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* widget = reinterpret_cast<ControlWidget*>(self);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, SubclassProcedure, 0);
    SetNotificationTarget(window, nullptr);
    // Tells the destructor that there is no window left to destroy. The default call below
    // therefore uses the window parameter, not the member.
    widget->hwnd_ = nullptr;
    return DefSubclassProc(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  if (!Guarded([&] { result = widget->Subclassed(message, wParam, lParam); })) {
    result = DefSubclassProc(window, message, wParam, lParam);
  }
  return result;
}

ControlWidget* WidgetOf(const TControl* control) {
  return control != nullptr ? dynamic_cast<ControlWidget*>(control->GetWidget()) : nullptr;
}

void CollectChildTabStops(const TControl& parent, std::vector<TabStop>& stops) {
  std::vector<TControl*> children;
  for (TControl* child : parent.Controls()) {
    if (child->TabOrder() >= 0)
      children.push_back(child);
  }
  // Controls with equal TabOrder keep their order in Controls(): orders 2, 0, 2 come out as 0, the
  // first 2, the second 2. Negative ones were left out above.
  std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  for (TControl* child : children) {
    if (ControlWidget* widget = WidgetOf(child))
      widget->CollectTabStops(stops);
  }
}
