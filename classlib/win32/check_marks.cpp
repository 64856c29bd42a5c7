/*
 * Turns a button window's state into a skinned mark. PaintMarkButton reads the state from the
 * window, fills a buffer with the skin's face and hands both to the given painter, which can call
 * DrawCheckMark or DrawRadioMark. Those two take their colours from the same three helpers, so
 * both kinds of mark show a state alike.
 */
#include "check_marks.h"

#include "dpi.h"
#include "painting.h"
#include "skin.h"

namespace {

// The order of the tests is the precedence: disabled beats pressed, and pressed beats hot, since a
// button held under the mouse can be both.
COLORREF FaceOf(const MarkState& state) {
  const Skin& skin = CurrentSkin();
  if (!state.enabled)
    return skin.editFaceDisabled;
  if (state.pressed)
    return skin.buttonPressed;
  if (state.hot)
    return Blend(skin.editFace, skin.accent, 0.08);
  return skin.editFace;
}

COLORREF BorderOf(const MarkState& state) {
  const Skin& skin = CurrentSkin();
  if (!state.enabled)
    return Blend(skin.editBorder, skin.face, 0.5);
  if (state.hot || state.focused || state.pressed)
    return skin.accent;
  return skin.editBorder;
}

COLORREF InkOf(const MarkState& state) {
  const Skin& skin = CurrentSkin();
  return state.enabled ? skin.accent : skin.buttonTextDisabled;
}

}  // namespace

void PaintMarkButton(HWND button, const MarkPainter& paint) {
  const LRESULT buttonState = SendMessageW(button, BM_GETSTATE, 0, 0);
  MarkState state;
  state.checked = (buttonState & BST_CHECKED) != 0;
  state.enabled = IsWindowEnabled(button) != FALSE;
  state.hot = (buttonState & BST_HOT) != 0;
  state.pressed = (buttonState & BST_PUSHED) != 0;
  state.focused = (buttonState & BST_FOCUS) != 0;
  HDC dc = GetDCEx(button, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
  RECT client;
  GetClientRect(button, &client);
  {
    // The inner block ends the buffer's life before ReleaseDC gives back the DC it was built on.
    BufferedPaint buffer(dc, client);
    Fill(buffer.Dc(), client, CurrentSkin().face);
    paint(buffer.Dc(), client, state);
  }
  ReleaseDC(button, dc);
}

int MarkSize() {
  return Scale(13);
}

void DrawCheckMark(HDC dc, const RECT& box, const MarkState& state) {
  const Skin& skin = CurrentSkin();
  if (state.focused) {
    RECT ring = box;
    InflateRect(&ring, 1, 1);
    Frame(dc, ring, Blend(skin.face, skin.accent, 0.45));
  }
  Fill(dc, box, FaceOf(state));
  Frame(dc, box, BorderOf(state));
  if (!state.checked)
    return;
  // Keeps the fraction that Scale(1) would round away: at 144 DPI the unit is 1.5, not 2.
  const double unit = Scale(100) / 100.0;
  const double x = box.left, y = box.top;
  SmoothShapes shapes(dc, box);
  shapes.Stroke(x + 3.2 * unit, y + 6.6 * unit, x + 5.5 * unit, y + 9.0 * unit, 2.0 * unit,
                InkOf(state));
  shapes.Stroke(x + 5.5 * unit, y + 9.0 * unit, x + 9.9 * unit, y + 3.8 * unit, 2.0 * unit,
                InkOf(state));
}

void DrawRadioMark(HDC dc, const RECT& box, const MarkState& state) {
  const Skin& skin = CurrentSkin();
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0;
  const double radius = (box.right - box.left) / 2.0;
  RECT area = box;
  InflateRect(&area, 1, 1);
  SmoothShapes shapes(dc, area);
  if (state.focused)
    shapes.Disc(cx, cy, radius + 1.0, Blend(skin.face, skin.accent, 0.45));
  // The border is what the smaller face disc leaves uncovered: at 96 DPI a 13-pixel box gives
  // radii 6.5 and 5.5, a ring one pixel wide.
  shapes.Disc(cx, cy, radius, BorderOf(state));
  shapes.Disc(cx, cy, radius - Scale(100) / 100.0, FaceOf(state));
  if (state.checked)
    shapes.Disc(cx, cy, radius * 0.42, InkOf(state));
}
