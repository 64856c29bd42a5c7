// TLabel: a "Static" window painted by us over its parent's background, so
// that changing its text (the status line changes before every click) never
// shows it half drawn.
#include <algorithm>

#include "fonts.h"
#include "painting.h"
#include "skin.h"
#include "text.h"
#include "widgets.h"

namespace {

constexpr UINT kTextFormat = DT_EXPANDTABS | DT_NOPREFIX;

UINT AlignmentFormat(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taCenter:
      return DT_CENTER;
    case TAlignment::taRightJustify:
      return DT_RIGHT;
    case TAlignment::taLeftJustify:
      break;
  }
  return DT_LEFT;
}

class LabelWidget final : public ControlWidget {
 public:
  explicit LabelWidget(TLabel& label) : ControlWidget(label), label_(label) {
    Native native;
    native.className = L"Static";
    native.style = SS_NOPREFIX;
    // Only a label that listens to the mouse takes it; others let it through.
    if (label.OnMouseDown)
      native.style |= SS_NOTIFY;
    native.text = Widen(label.Caption());
    Create(native);
    SetFont(FontOf(label.Font()));
  }

 protected:
  // A label that sizes itself to its text grows where the text needs more
  // room than the layout's rectangle (fonts differ from system to system).
  RECT Placement() const override {
    RECT place = ControlWidget::Placement();
    if (!label_.AutoSize)
      return place;
    const SIZE text = TextSize();
    const LONG width = std::max<LONG>(place.right - place.left, text.cx);
    if (label_.Alignment == TAlignment::taRightJustify) {
      place.left = place.right - width;
    } else {
      place.right = place.left + width;
    }
    place.bottom = place.top + std::max<LONG>(place.bottom - place.top, text.cy);
    return place;
  }

  void ChangedMore(Aspect aspect) override {
    if (aspect != Aspect::Text)
      return;
    SetWindowTextW(Handle(), Widen(label_.Caption()).c_str());
    if (label_.AutoSize)
      Changed(Aspect::Bounds);
  }

  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 0;
    if (AnswerSelfPainted(message, wParam, lParam, result))
      return result;
    return ControlWidget::Subclassed(message, wParam, lParam);
  }

  void Paint() override {
    ClientPaint paint(Handle());
    Fill(paint.Dc(), paint.Client(), CurrentSkin().face);
    const COLORREF color =
        IsWindowEnabled(Handle()) ? ColorOf(label_.Font().Color) : CurrentSkin().buttonTextDisabled;
    DrawTextIn(paint.Dc(), WindowTextOf(Handle()), paint.Client(), Font(), color,
               kTextFormat | AlignmentFormat(label_.Alignment));
  }

 private:
  SIZE TextSize() const {
    const std::wstring text = Widen(label_.Caption());
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, FontOf(label_.Font()));
    RECT box{0, 0, 0, 0};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &box, kTextFormat | DT_CALCRECT);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return SIZE{box.right, box.bottom};
  }

  TLabel& label_;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeLabelWidget(TLabel& label) {
  return std::make_unique<LabelWidget>(label);
}
