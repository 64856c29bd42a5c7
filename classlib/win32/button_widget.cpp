// TbsSkinButton: an owner-drawn "Button". A press of any mouse button goes
// to the control before the system's handling, so its mouse-down event comes
// before the click of the same press; the click itself is the button's
// BN_CLICKED (left button released over it, or space released while it has
// the focus) or Enter pressed while it has the focus.
#include "button_notifications.h"
#include "fonts.h"
#include "guard.h"
#include "painting.h"
#include "skin.h"
#include "text.h"
#include "widgets.h"

namespace {

class ButtonWidget final : public ControlWidget {
 public:
  explicit ButtonWidget(TbsSkinButton& button) : ControlWidget(button), button_(button) {
    Native native;
    native.className = L"Button";
    native.style = BS_OWNERDRAW | WS_TABSTOP;
    native.text = Widen(button.Caption());
    Create(native);
    FitFont();
  }

  bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
          return false;
        Guarded([this] { button_.UserClick(); });
        result = 0;
        return true;
      case WM_DRAWITEM:
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
      default:
        return ControlWidget::Notified(child, message, wParam, lParam, result);
    }
  }

 protected:
  bool TakesFocus() const override { return true; }

  void ChangedMore(Aspect aspect) override {
    if (aspect == Aspect::Text)
      SetWindowTextW(Handle(), Widen(button_.Caption()).c_str());
    if (aspect == Aspect::Text || aspect == Aspect::Bounds)
      FitFont();
    InvalidateRect(Handle(), nullptr, FALSE);
  }

  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_LBUTTONDBLCLK:
        // An owner-drawn button takes a second quick press for a double
        // click and does not click; here every press is a press.
        ReportPress(message, wParam, lParam);
        return Default(WM_LBUTTONDOWN, wParam, lParam);
      case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
          const bool repeated = (lParam & (1 << 30)) != 0;
          if (!repeated)
            Guarded([this] { button_.UserClick(); });
          return 0;
        }
        break;
      case WM_MOUSEMOVE:
        if (!hot_) {
          hot_ = true;
          TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
          TrackMouseEvent(&track);
          InvalidateRect(Handle(), nullptr, FALSE);
        }
        break;
      case WM_MOUSELEAVE:
        hot_ = false;
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
      case WM_ENABLE:
        // The system's button would draw itself at once; the paint can wait.
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      default:
        break;
    }
    return ControlWidget::Subclassed(message, wParam, lParam);
  }

 private:
  void FitFont() {
    RECT client;
    GetClientRect(Handle(), &client);
    SetFont(
        FittingFont(button_.Font(), {Widen(button_.Caption())}, client.right - 6, client.bottom));
  }

  void Draw(const DRAWITEMSTRUCT& item) {
    const Skin& skin = CurrentSkin();
    const RECT box = item.rcItem;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pressed = !disabled && (item.itemState & ODS_SELECTED) != 0;
    const bool focused = !disabled && (item.itemState & ODS_FOCUS) != 0;
    const bool hot = !disabled && hot_;
    BufferedPaint buffer(item.hDC, box);
    HDC dc = buffer.Dc();
    COLORREF face = skin.buttonFace;
    if (pressed) {
      face = skin.buttonPressed;
    } else if (hot) {
      face = skin.buttonHot;
    }
    if (disabled) {
      Fill(dc, box, Blend(skin.buttonFace, skin.face, 0.5));
    } else if (pressed) {
      VerticalGradient(dc, box, Blend(face, RGB(0, 0, 0), 0.06), face);
    } else {
      VerticalGradient(dc, box, Blend(face, RGB(0xFF, 0xFF, 0xFF), 0.55), face);
    }
    COLORREF border = skin.buttonBorder;
    if (disabled)
      border = Blend(skin.buttonBorder, skin.face, 0.55);
    if (focused)
      border = skin.accent;
    Frame(dc, box, border);
    if (focused) {
      RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
      Frame(dc, inner, Blend(skin.accent, face, 0.55));
    }
    // Softened corners.
    const COLORREF corner = Blend(border, skin.face, 0.6);
    SetPixel(dc, box.left, box.top, corner);
    SetPixel(dc, box.right - 1, box.top, corner);
    SetPixel(dc, box.left, box.bottom - 1, corner);
    SetPixel(dc, box.right - 1, box.bottom - 1, corner);
    RECT text = box;
    if (pressed)
      OffsetRect(&text, 1, 1);
    DrawTextIn(dc, WindowTextOf(Handle()), text, Font(),
               disabled ? skin.buttonTextDisabled : skin.buttonText,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  TbsSkinButton& button_;
  bool hot_ = false;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeButtonWidget(TbsSkinButton& button) {
  return std::make_unique<ButtonWidget>(button);
}
