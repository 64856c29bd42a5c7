#include "edit_base.h"

#include <algorithm>

#include "dpi.h"
#include "fonts.h"
#include "guard.h"
#include "painting.h"
#include "skin.h"
#include "text.h"

EditBase::EditBase(TControl& control, DWORD style)
    : ControlWidget(control), singleLine_((style & ES_MULTILINE) == 0) {
  Native native;
  native.className = L"Edit";
  // No WS_BORDER: an edit with it paints a border of its own inside its
  // client area. The skin's border is in a frame of ours (WM_NCCALCSIZE).
  native.style = style | WS_TABSTOP;
  native.text = Widen(control.Text());
  Create(native);
  // The frame is the skin's, so the system's visual style has nothing to
  // draw here; without it the edit does not repaint itself at once, frame
  // and all, whenever it is enabled or disabled (the end of a run enables
  // three at a time).
  SetWindowTheme(Handle(), L" ", L" ");
  SetFont(FontOf(control.Font()));
  SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELONG(Scale(2), Scale(2)));
  // Measures the frame again, now with the font.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool EditBase::Notified(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != EN_CHANGE)
        return false;
      if (!SettingText()) {
        const std::string text = Narrow(WindowTextOf(Handle()));
        Guarded([&] { TextEdited(text); });
      }
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // A disabled edit asks for WM_CTLCOLORSTATIC.
      const Skin& skin = CurrentSkin();
      const COLORREF face = IsWindowEnabled(Handle()) ? skin.editFace : skin.editFaceDisabled;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, IsWindowEnabled(Handle()) ? skin.editText : skin.buttonTextDisabled);
      SetBkColor(dc, face);
      result = reinterpret_cast<LRESULT>(BrushOf(face));
      (void)lParam;
      return true;
    }
    default:
      return false;
  }
}

void EditBase::ChangedMore(Aspect aspect) {
  switch (aspect) {
    case Aspect::Text:
      SetTextQuietly(Widen(Control().Text()));
      break;
    default:
      break;
  }
}

LRESULT EditBase::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = ControlWidget::Subclassed(message, wParam, lParam);
      auto* client = reinterpret_cast<RECT*>(lParam);
      InflateRect(client, -1, -1);
      topPadding_ = 0;
      if (singleLine_ && Font() != nullptr) {
        const int free = (client->bottom - client->top) - LineHeightOf(Font());
        topPadding_ = std::max(0, free / 2);
        client->top += topPadding_;
      }
      return result;
    }
    case WM_NCPAINT:
      PaintFrame();
      return 0;
    case WM_ENABLE: {
      const LRESULT result = ControlWidget::Subclassed(message, wParam, lParam);
      RedrawFrame();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = ControlWidget::Subclassed(message, wParam, lParam);
      RedrawFrame();
      return result;
    }
    default:
      return ControlWidget::Subclassed(message, wParam, lParam);
  }
}

void EditBase::PaintFrame() {
  HDC dc = GetWindowDC(Handle());
  if (dc == nullptr)
    return;
  RECT window;
  GetWindowRect(Handle(), &window);
  const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
  const Skin& skin = CurrentSkin();
  const bool enabled = IsWindowEnabled(Handle()) != FALSE;
  COLORREF border = skin.editBorder;
  if (!enabled)
    border = Blend(skin.editBorder, skin.face, 0.5);
  if (GetFocus() == Handle())
    border = skin.accent;
  Frame(dc, whole, border);
  if (topPadding_ > 0) {
    const RECT strip{1, 1, whole.right - 1, 1 + topPadding_};
    Fill(dc, strip, enabled ? skin.editFace : skin.editFaceDisabled);
  }
  ReleaseDC(Handle(), dc);
}

void EditBase::RedrawFrame() {
  RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}
