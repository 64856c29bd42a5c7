// TbsSkinGroupBox and TbsSkinRadioGroup: a "Button" group box painted by us
// (a frame with a caption bar) whose window holds the group's controls; a
// radio group's items are "Button" radio buttons inside it, the first with
// WS_GROUP. The items hold the group's choice (BS_RADIOBUTTON: a click is
// reported and the control decides); the arrow keys move the choice.
#include <algorithm>

#include "button_notifications.h"
#include "check_marks.h"
#include "dpi.h"
#include "fonts.h"
#include "guard.h"
#include "painting.h"
#include "skin.h"
#include "text.h"
#include "widgets.h"
#include "win32.h"

namespace {

// Items never stand further apart than this (at 96 DPI).
constexpr int kLargestItemPitch = 20;

RECT ClientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

class GroupWidget final : public ControlWidget, public NativeParent {
 public:
  explicit GroupWidget(TbsSkinGroupBox& group)
      : ControlWidget(group), group_(group), radio_(dynamic_cast<TbsSkinRadioGroup*>(&group)) {
    Native native;
    native.className = L"Button";
    native.style = BS_GROUPBOX | WS_CLIPCHILDREN;
    native.text = Widen(group.Caption());
    Create(native);
    FitCaptionFont();
    MakeItems();
  }

  ~GroupWidget() override { DestroyItems(); }

  HWND ChildParent() const override { return Handle(); }

  // The controls that may lie over the items exist now.
  void AllCreated() override { FitItemFont(); }

  void CollectTabStops(std::vector<TabStop>& stops) override {
    if (!Usable(Handle()))
      return;
    if (radio_ == nullptr) {
      CollectChildTabStops(group_, stops);
      return;
    }
    // Tab goes to the chosen item, or the first usable one.
    const int chosen = radio_->ItemIndex();
    if (chosen >= 0 && chosen < static_cast<int>(items_.size()) && Usable(items_[chosen])) {
      stops.push_back({items_[chosen], Handle()});
      return;
    }
    for (HWND item : items_) {
      if (Usable(item)) {
        stops.push_back({item, Handle()});
        return;
      }
    }
  }

  bool Notified(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    const int index = IndexOf(child);
    switch (message) {
      case WM_COMMAND:
        if (index < 0)
          return false;
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) {
          Guarded([this, index] { radio_->UserChoose(index); });
        }
        result = 0;
        return true;
      case WM_NOTIFY:
        return index >= 0 && AnswerCustomDraw(lParam, result, [this, index] { PaintItem(index); });
      default:
        return ControlWidget::Notified(child, message, wParam, lParam, result);
    }
  }

 protected:
  void ChangedMore(Aspect aspect) override {
    switch (aspect) {
      case Aspect::Text:
        SetWindowTextW(Handle(), Widen(group_.Caption()).c_str());
        FitCaptionFont();
        break;
      case Aspect::Enabled:
        for (HWND item : items_)
          EnableWindow(item, group_.Enabled());
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
      case Aspect::Items:
        DestroyItems();
        MakeItems();
        break;
      case Aspect::ItemIndex:
        ShowChoice();
        break;
      case Aspect::Bounds:
        FitCaptionFont();
        PlaceItems();
        break;
      default:
        break;
    }
  }

  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT forwarded = 0;
    if (ForwardNotification(message, wParam, lParam, forwarded))
      return forwarded;
    if (message == WM_UPDATEUISTATE) {
      const LRESULT result = Default(message, wParam, lParam);
      InvalidateRect(Handle(), nullptr, FALSE);
      return result;
    }
    LRESULT result = 0;
    if (AnswerSelfPainted(message, wParam, lParam, result))
      return result;
    return ControlWidget::Subclassed(message, wParam, lParam);
  }

 private:
  int CaptionHeight() const { return Scale(group_.DefaultCaptionHeight); }

  int IndexOf(HWND child) const {
    auto found = std::find(items_.begin(), items_.end(), child);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  }

  void FitCaptionFont() {
    const RECT client = ClientOf(Handle());
    captionFont_ = FittingFont(group_.Font(), {Widen(group_.Caption())},
                               client.right - 2 * Scale(6), CaptionHeight() - 2);
    InvalidateRect(Handle(), nullptr, FALSE);
  }

  void MakeItems() {
    if (radio_ == nullptr)
      return;
    const std::vector<std::string>& texts = radio_->Items();
    for (size_t i = 0; i < texts.size(); ++i) {
      DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_RADIOBUTTON;
      if (i == 0)
        style |= WS_GROUP;
      if (!group_.Enabled())
        style |= WS_DISABLED;
      HWND item = CreateWindowExW(
          WS_EX_NOPARENTNOTIFY, L"Button", Widen(texts[i]).c_str(), style, 0, 0, 0, 0, Handle(),
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), GetModuleHandleW(nullptr), nullptr);
      if (item == nullptr)
        continue;
      SetWindowSubclass(item, ItemProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
      SetNotificationTarget(item, this);
      items_.push_back(item);
    }
    PlaceItems();
    ShowChoice();
  }

  void DestroyItems() {
    for (HWND item : items_) {
      SetNotificationTarget(item, nullptr);
      RemoveWindowSubclass(item, ItemProcedure, 0);
      if (IsWindow(item))
        DestroyWindow(item);
    }
    items_.clear();
  }

  // The items share the space under the caption bar in equal rows, no
  // further apart than the largest pitch.
  void PlaceItems() {
    if (items_.empty())
      return;
    const RECT client = ClientOf(Handle());
    const int top = CaptionHeight() + 1;
    const int height = std::max(0, static_cast<int>(client.bottom) - 1 - top);
    const int count = static_cast<int>(items_.size());
    const int pitch = std::min(height / count, Scale(kLargestItemPitch));
    const bool even = height / count < Scale(kLargestItemPitch);
    const int left = Scale(2);
    const int right = client.right - Scale(2);
    for (int i = 0; i < count; ++i) {
      const int itemTop = top + (even ? MulDiv(i, height, count) : i * pitch);
      const int itemBottom = top + (even ? MulDiv(i + 1, height, count) : (i + 1) * pitch);
      SetWindowPos(items_[i], nullptr, left, itemTop, right - left, itemBottom - itemTop,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitItemFont();
  }

  // An item's text as it shows: in one piece, or, where a control of the
  // window lies over the item's run of blanks (the fixed pause field over
  // "For ... miliseconds"), in two pieces that read around that control,
  // whatever width the font gives the blanks.
  struct ItemText {
    std::wstring before;
    std::wstring after;
    int beforeRight = 0;  // where the first piece must end, in the item
    int afterLeft = 0;    // where the second one starts
    bool split = false;
  };

  ItemText TextOf(HWND item) const {
    ItemText shown;
    shown.before = WindowTextOf(item);
    shown.beforeRight = ClientOf(item).right - 1;
    const size_t run = shown.before.find(L"  ");
    RECT cover;
    if (run == std::wstring::npos || !CoverOver(item, cover))
      return shown;
    const size_t rest = shown.before.find_first_not_of(L' ', run);
    shown.after = rest == std::wstring::npos ? L"" : shown.before.substr(rest);
    shown.before.erase(run);
    shown.beforeRight = cover.left - Scale(4);
    shown.afterLeft = cover.right + Scale(4);
    shown.split = true;
    return shown;
  }

  // A window of the group's parent that lies above the group and over the
  // item's text, in the item's coordinates.
  bool CoverOver(HWND item, RECT& cover) const {
    const RECT client = ClientOf(item);
    for (HWND above = GetWindow(Handle(), GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
      RECT place;
      GetWindowRect(above, &place);
      MapWindowPoints(nullptr, item, reinterpret_cast<POINT*>(&place), 2);
      RECT common;
      if (IntersectRect(&common, &place, &client) && place.left > TextOffset()) {
        cover = place;
        return true;
      }
    }
    return false;
  }

  // The largest font at which every item's text fits its row.
  void FitItemFont() {
    if (items_.empty())
      return;
    itemFont_ = FittingFont(group_.Font(), [this](HDC dc) {
      for (HWND item : items_) {
        const RECT row = ClientOf(item);
        const ItemText text = TextOf(item);
        const SIZE before = TextExtent(dc, text.before);
        if (before.cy > row.bottom || TextOffset() + before.cx > text.beforeRight)
          return false;
        if (text.split && text.afterLeft + TextExtent(dc, text.after).cx > row.right - 1)
          return false;
      }
      return true;
    });
    for (HWND item : items_)
      SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(itemFont_), TRUE);
  }

  int TextOffset() const { return Scale(3) + MarkSize() + Scale(5); }

  void ShowChoice() {
    for (size_t i = 0; i < items_.size(); ++i) {
      const bool chosen = static_cast<int>(i) == radio_->ItemIndex();
      SendMessageW(items_[i], BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }

  // The arrow keys: the next or previous usable item, round the group.
  void Step(int from, int delta) {
    const int count = static_cast<int>(items_.size());
    for (int k = 1; k < count; ++k) {
      const int index = ((from + k * delta) % count + count) % count;
      if (!IsWindowEnabled(items_[index]))
        continue;
      SetFocus(items_[index]);
      Guarded([this, index] { radio_->UserChoose(index); });
      return;
    }
  }

  void Paint() override {
    ClientPaint paint(Handle(), true);
    HDC dc = paint.Dc();
    const RECT& client = paint.Client();
    const Skin& skin = CurrentSkin();
    const bool enabled = IsWindowEnabled(Handle()) != FALSE;
    Fill(dc, client, skin.face);
    Frame(dc, client, skin.groupBorder);
    const int height = CaptionHeight();
    const RECT bar{1, 1, client.right - 1, height};
    VerticalGradient(dc, bar, Blend(skin.groupCaption, RGB(0xFF, 0xFF, 0xFF), 0.4),
                     skin.groupCaption);
    const RECT line{1, height, client.right - 1, height + 1};
    Fill(dc, line, skin.groupBorder);
    const RECT text{Scale(6), 1, client.right - Scale(6), height};
    DrawTextIn(dc, WindowTextOf(Handle()), text, captionFont_,
               enabled ? skin.groupCaptionText : skin.buttonTextDisabled,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }

  void PaintItem(int index) {
    HWND item = items_[index];
    const ItemText text = TextOf(item);
    PaintMarkButton(item, [&](HDC dc, const RECT& client, const MarkState& state) {
      const int size = MarkSize();
      const int top = (client.bottom - size) / 2;
      DrawRadioMark(dc, RECT{Scale(3), top, Scale(3) + size, top + size}, state);
      const COLORREF color =
          state.enabled ? ColorOf(group_.Font().Color) : CurrentSkin().buttonTextDisabled;
      const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
      DrawTextIn(dc, text.before, RECT{TextOffset(), 0, client.right, client.bottom}, itemFont_,
                 color, format);
      if (text.split) {
        DrawTextIn(dc, text.after, RECT{text.afterLeft, 0, client.right, client.bottom}, itemFont_,
                   color, format);
      }
    });
  }

  static LRESULT CALLBACK ItemProcedure(HWND item, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
    auto* group = reinterpret_cast<GroupWidget*>(self);
    switch (message) {
      case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_LEFT || wParam == VK_DOWN || wParam == VK_RIGHT) {
          const int delta = (wParam == VK_UP || wParam == VK_LEFT) ? -1 : 1;
          Guarded([group, item, delta] { group->Step(group->IndexOf(item), delta); });
          return 0;
        }
        break;
      case WM_LBUTTONDBLCLK:
        // A radio button takes a quick second press for a double click;
        // here it is a press like any other.
        return DefSubclassProc(item, WM_LBUTTONDOWN, wParam, lParam);
      case WM_ENABLE:
        // The system's radio button would draw itself at once; the paint
        // can wait.
        InvalidateRect(item, nullptr, FALSE);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        ValidateOnly(item);
        Guarded([group, item] { group->PaintItem(group->IndexOf(item)); });
        return 0;
      case WM_NCDESTROY:
        RemoveWindowSubclass(item, ItemProcedure, 0);
        break;
      default:
        break;
    }
    return DefSubclassProc(item, message, wParam, lParam);
  }

  TbsSkinGroupBox& group_;
  TbsSkinRadioGroup* radio_;
  std::vector<HWND> items_;
  HFONT captionFont_ = nullptr;
  HFONT itemFont_ = nullptr;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeGroupWidget(TbsSkinGroupBox& group) {
  return std::make_unique<GroupWidget>(group);
}
