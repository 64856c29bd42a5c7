// What the edits and the memo share: an "Edit" window with a one-pixel
// border of the skin (the accent colour while it has the focus), the skin's
// colours, and the text the user types reported to the control.
#pragma once

#include <string>

#include "control_widget.h"

class EditBase : public ControlWidget {
 public:
  bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  // `style`: the Edit styles; a single-line edit shows its line in the
  // middle of its height.
  EditBase(TControl& control, DWORD style);

  // The user changed the text to `text`.
  virtual void TextEdited(const std::string& text) = 0;

  bool TakesFocus() const override { return true; }
  void ChangedMore(Aspect aspect) override;
  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintFrame();
  void RedrawFrame();

  bool singleLine_;
  int topPadding_ = 0;
};
