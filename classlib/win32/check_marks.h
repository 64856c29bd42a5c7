// The skin's check box and radio button marks, shared by the check box and
// the radio groups' items.
#pragma once

#include <functional>

#include "win32.h"

struct MarkState {
  bool checked = false;
  bool enabled = true;
  bool hot = false;
  bool pressed = false;
  bool focused = false;
};

// Paints a check box or radio button window whole, whether the system asks
// through WM_PAINT or through the custom-draw notification of a paint of its
// own: `paint` draws over the skin's face, given the client area and the
// button's state. The DC keeps out of the windows that lie above the button
// (a Button window's class would clip like its parent).
using MarkPainter = std::function<void(HDC dc, const RECT& client, const MarkState& state)>;
void PaintMarkButton(HWND button, const MarkPainter& paint);

// The side of a mark's square, in pixels.
int MarkSize();

void DrawCheckMark(HDC dc, const RECT& box, const MarkState& state);
void DrawRadioMark(HDC dc, const RECT& box, const MarkState& state);
