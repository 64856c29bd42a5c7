// TbsSkinCheckRadioBox: a "Button" check box that holds the control's state
// (BS_CHECKBOX: the button reports the click and the control decides), drawn
// through the button's custom-draw notification.
#include "button_notifications.h"
#include "check_marks.h"
#include "guard.h"
#include "painting.h"
#include "skin.h"
#include "text.h"
#include "widgets.h"
#include "win32.h"

namespace {

// A click and the mark it leads to take separate paths. BN_CLICKED goes to the control's
// UserToggle and sets nothing in the window here; the button's check state is set in the
// constructor and when ChangedMore hears of Aspect::Checked, and painting reads it back from the
// window.
class CheckBoxWidget final : public ControlWidget {
 public:
  explicit CheckBoxWidget(TbsSkinCheckRadioBox& box) : ControlWidget(box), box_(box) {
    Native native;
    native.className = L"Button";
    native.style = BS_CHECKBOX | WS_TABSTOP;
    native.text = Widen(box.Caption());
    Create(native);
    SendMessageW(Handle(), BM_SETCHECK, box.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
          return false;
        Guarded([this] { box_.UserToggle(); });
        result = 0;
        return true;
      case WM_NOTIFY:
        return AnswerCustomDraw(lParam, result, [this] { Paint(); });
      default:
        return ControlWidget::Notified(child, message, wParam, lParam, result);
    }
  }

 protected:
  bool TakesFocus() const override { return true; }

  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    // PaintMarkButton draws on a DC from GetDCEx, which unlike BeginPaint leaves the update region
    // as it was, so the window is validated first; otherwise WM_PAINT would keep coming.
    if (message == WM_PAINT)
      ValidateOnly(Handle());
    LRESULT result = 0;
    if (AnswerSelfPainted(message, wParam, lParam, result))
      return result;
    return ControlWidget::Subclassed(message, wParam, lParam);
  }

  void ChangedMore(Aspect aspect) override {
    if (aspect == Aspect::Checked) {
      SendMessageW(Handle(), BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }

 private:
  void Paint() override {
    PaintMarkButton(Handle(), [](HDC dc, const RECT& client, const MarkState& state) {
      // The box without a caption sits in the middle of the control.
      const int size = MarkSize();
      // The client area starts at 0,0, so right and bottom are its width and height: at 96 DPI a
      // client of 21 by 17 puts the 13-pixel mark at 4,2.
      const int left = (client.right - size) / 2;
      const int top = (client.bottom - size) / 2;
      DrawCheckMark(dc, RECT{left, top, left + size, top + size}, state);
    });
  }

  TbsSkinCheckRadioBox& box_;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeCheckBoxWidget(TbsSkinCheckRadioBox& box) {
  return std::make_unique<CheckBoxWidget>(box);
}
