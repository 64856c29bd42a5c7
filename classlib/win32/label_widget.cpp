// TLabel: a "Static" window painted by us over its parent's background. Its
// background and text are written in one pass, so changing its text (the
// status line changes before every click) never shows it blank or half
// drawn; a new text reaches the window at most once a frame.
#include <algorithm>

#include "deferred_texts.h"
#include "fonts.h"
#include "skin.h"
#include "text.h"
#include "widgets.h"

namespace {

class LabelWidget final : public ControlWidget, public DeferredText {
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
    HDC dc = MeasuringDc();
    HFONT font = FontOf(label_.Font());
    HGDIOBJ previous = SelectObject(dc, font);
    const SIZE text = TextExtent(dc, Widen(label_.Caption()));
    SelectObject(dc, previous);
    const LONG width = std::max<LONG>(place.right - place.left, text.cx);
    if (label_.Alignment == TAlignment::taRightJustify) {
      place.left = place.right - width;
    } else {
      place.right = place.left + width;
    }
    place.bottom = place.top + std::max<LONG>(place.bottom - place.top, LineHeightOf(font));
    return place;
  }

  void ChangedMore(Aspect aspect) override {
    if (aspect == Aspect::Text)
      DeferText(*this);
  }

  void ShowText() override {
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
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    RECT client;
    GetClientRect(Handle(), &client);
    const std::wstring text = WindowTextOf(Handle());
    HGDIOBJ previous = SelectObject(dc, Font());
    SetTextColor(dc, IsWindowEnabled(Handle()) ? ColorOf(label_.Font().Color)
                                               : CurrentSkin().buttonTextDisabled);
    SetBkColor(dc, CurrentSkin().face);
    int x = 0;
    if (label_.Alignment == TAlignment::taCenter) {
      x = (client.right - TextExtent(dc, text).cx) / 2;
    } else if (label_.Alignment == TAlignment::taRightJustify) {
      x = client.right - TextExtent(dc, text).cx;
    }
    ExtTextOutW(dc, x, 0, ETO_OPAQUE | ETO_CLIPPED, &client, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, previous);
    EndPaint(Handle(), &paint);
  }

 private:
  TLabel& label_;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeLabelWidget(TLabel& label) {
  return std::make_unique<LabelWidget>(label);
}
