// The skin's check box and radio button marks, shared by the check box and
// the radio groups' items.
#pragma once

#include "win32.h"

struct MarkState {
  bool checked = false;
  bool enabled = true;
  bool hot = false;
  bool pressed = false;
  bool focused = false;
};

// The state a button's custom-draw notification gives, and whether it is
// checked.
MarkState MarkStateOf(const NMCUSTOMDRAW& draw, bool checked);

// The side of a mark's square, in pixels.
int MarkSize();

void DrawCheckMark(HDC dc, const RECT& box, const MarkState& state);
void DrawRadioMark(HDC dc, const RECT& box, const MarkState& state);
