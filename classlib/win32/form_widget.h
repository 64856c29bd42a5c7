// The form's widget: a top-level window owned by the application window,
// with the frame of our own skin, holding the windows of its controls.
#pragma once

#include <vector>

#include "control_widget.h"
#include "controls.h"
#include "deferred_texts.h"
#include "form_frame.h"
#include "win32.h"
#include "window.h"

class FormWidget final : public Window, public Widget, public NativeParent, public DeferredText {
 public:
  // Makes the window, hidden; CreateControls then makes the controls' widgets.
  FormWidget(TForm& form, HWND owner);
  ~FormWidget() override;

  // The form whose window is `window`, or null.
  static FormWidget* FromWindow(HWND window);

  void CreateControls();

  void Changed(Aspect aspect) override;
  void ShowText() override;
  HWND ChildParent() const override { return Handle(); }

  void Show();
  void Hide();

  // Tab and Shift+Tab: the next or previous control in tab order.
  void MoveFocus(bool forward);
  // Moves the focus from `leaving` (about to be hidden or disabled) to the
  // control after it in tab order.
  void MoveFocusOutOf(HWND leaving);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SIZE ClientSize() const;
  SIZE WindowSize() const;
  POINT ToWindow(POINT screen) const;
  // The caption part at a point of the screen.
  CaptionPart PartAt(POINT screen) const;
  SIZE CurrentWindowSize() const;
  FrameLook Look() const;
  void PaintFrame(bool captionOnly = false);
  void SetHot(CaptionPart part);
  void Execute(CaptionPart part);
  void OpenSystemMenu(POINT where);
  POINT SystemMenuPlace() const;
  bool SystemCommand(UINT command);
  void SetRolledUp(bool rolledUp);
  void Minimize();
  void Close();
  void RememberFocus();
  void RestoreFocus();
  void Focus(HWND window);
  std::vector<TabStop> TabStops() const;

  TForm& form_;
  FormFrame frame_;
  bool active_ = false;
  bool rolledUp_ = false;
  bool trackingButton_ = false;
  bool trackingLeave_ = false;
  CaptionPart hot_ = CaptionPart::None;
  CaptionPart pressed_ = CaptionPart::None;
  HWND lastFocus_ = nullptr;
};

// The widget of the form that `control` sits on, or null.
FormWidget* FormWidgetOf(const TControl& control);
