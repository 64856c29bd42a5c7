// TbsSkinMemo2: a multi-line "Edit" without a length limit and without
// scroll bars of its own; its vertical scroll bar is the separate
// TbsSkinScrollBar that the memo names, kept in step both ways: the bar
// shows the memo's lines, visible lines and first visible line after every
// change of any of them, and dragging the bar scrolls the memo.
#include <algorithm>

#include "edit_base.h"
#include "fonts.h"
#include "scroll_bar_widget.h"
#include "widgets.h"

namespace {

// Messages after which the memo may show other lines.
bool MayScroll(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_TIMER:
    case WM_SIZE:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_VSCROLL:
    case EM_UNDO:
    case EM_REPLACESEL:
    case EM_SETSEL:
    case EM_LINESCROLL:
    case EM_SCROLL:
    case EM_SCROLLCARET:
      return true;
    default:
      return false;
  }
}

class MemoWidget final : public EditBase, private ScrollClient {
 public:
  explicit MemoWidget(TbsSkinMemo2& memo)
      : EditBase(memo, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL),
        memo_(memo) {
    // 0: as much text as the system can hold (a pasted list of 12000 lines).
    SendMessageW(Handle(), EM_LIMITTEXT, 0, 0);
  }

  void AllCreated() override { Sync(); }

  bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    const bool handled = EditBase::Notified(child, message, wParam, lParam, result);
    if (message == WM_COMMAND && (HIWORD(wParam) == EN_VSCROLL || HIWORD(wParam) == EN_CHANGE)) {
      Sync();
    }
    return handled;
  }

 protected:
  void TextEdited(const std::string& text) override { memo_.UserEdit(text); }

  void ChangedMore(Aspect aspect) override {
    EditBase::ChangedMore(aspect);
    if (aspect == Aspect::Text || aspect == Aspect::Bounds)
      Sync();
  }

  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = EditBase::Subclassed(message, wParam, lParam);
    if (MayScroll(message))
      Sync();
    return result;
  }

 private:
  ScrollBarWidget* Bar() const {
    return dynamic_cast<ScrollBarWidget*>(WidgetOf(memo_.VScrollBar));
  }

  void Sync() {
    ScrollBarWidget* bar = Bar();
    if (bar == nullptr || syncing_)
      return;
    syncing_ = true;
    bar->SetClient(this);
    const int lines = static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
    const int first = static_cast<int>(SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    RECT text{};
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    const int lineHeight = std::max(1, LineHeightOf(Font()));
    const int page = std::max(1, static_cast<int>(text.bottom - text.top) / lineHeight);
    bar->Show(lines, page, first);
    syncing_ = false;
  }

  void ScrollTo(int first) override {
    const int now = static_cast<int>(SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageW(Handle(), EM_LINESCROLL, 0, first - now);
    Sync();
  }

  void Wheel(WPARAM wParam, LPARAM lParam) override {
    SendMessageW(Handle(), WM_MOUSEWHEEL, wParam, lParam);
  }

  TbsSkinMemo2& memo_;
  bool syncing_ = false;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeMemoWidget(TbsSkinMemo2& memo) {
  return std::make_unique<MemoWidget>(memo);
}
