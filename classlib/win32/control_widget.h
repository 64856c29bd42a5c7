// The widget of a control: a native child window of a standard class,
// subclassed, at the control's place, that shows the control's state and
// reports the user's input back through the control's User* operations.
#pragma once

#include <string>
#include <vector>

#include "controls.h"
#include "notification.h"
#include "win32.h"

// A widget whose window holds the windows of the control's children.
class NativeParent {
 public:
  virtual HWND ChildParent() const = 0;

 protected:
  ~NativeParent() = default;
};

// Where Tab stops: the window that takes the focus and the window of the
// control it belongs to (the same but for a radio group's items).
struct TabStop {
  HWND focus;
  HWND owner;
};

class ControlWidget : public Widget, public NotificationTarget {
 public:
  ~ControlWidget() override;

  HWND Handle() const { return hwnd_; }
  TControl& Control() const { return control_; }

  void Changed(Aspect aspect) override;
  bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Adds the control's tab stops, in tab order, when it can take the focus.
  virtual void CollectTabStops(std::vector<TabStop>& stops);
  // Once every widget of the form exists.
  virtual void AllCreated() {}

  // Whether the window and every window up to the form can take input.
  static bool Usable(HWND window);

 protected:
  explicit ControlWidget(TControl& control);

  struct Native {
    const wchar_t* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
  };
  // Makes and subclasses the window as a child of the parent control's.
  void Create(const Native& native);

  // The control's place on the screen, in its parent's client pixels.
  virtual RECT Placement() const;
  // What changed besides the place, the enabled state and the visibility.
  virtual void ChangedMore(Aspect) {}
  // Whether Tab stops at the window itself.
  virtual bool TakesFocus() const { return false; }

  // The control's handling of its window's messages; the default passes a
  // mouse press to the control and shows the control's cursor.
  virtual LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // Passes a mouse button press (WM_xBUTTONDOWN or DBLCLK) to the control.
  void ReportPress(UINT message, WPARAM wParam, LPARAM lParam);

  // For a widget that paints its window itself, with Paint: answers
  // WM_PAINT and WM_ERASEBKGND, and WM_SETTEXT and WM_ENABLE, after which the
  // system's control would paint itself at once in its own look. False for
  // other messages.
  bool AnswerSelfPainted(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual void Paint() {}

  // Sets the window text without taking it for the user's input.
  void SetTextQuietly(const std::wstring& text);
  bool SettingText() const { return settingText_; }

  void SetFont(HFONT font);
  HFONT Font() const { return font_; }

  // Moves the focus on before the window that holds it goes or stops
  // taking input.
  void GiveUpFocus();

 private:
  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);

  TControl& control_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  bool settingText_ = false;
};

// The widget of a control, or null.
ControlWidget* WidgetOf(const TControl* control);

// Tab stops among `parent`'s children, in tab order.
void CollectChildTabStops(const TControl& parent, std::vector<TabStop>& stops);
