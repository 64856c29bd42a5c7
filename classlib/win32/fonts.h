// Fonts of the class library's font descriptions, scaled to the screen. The
// face comes from a fallback list of outline faces that exist here: "MS Sans
// Serif" is a bitmap font where it exists at all (Wine has it only as one),
// and "Comic Sans MS" is missing under Wine, so each asked-for face maps to
// faces of a similar width that keep the layout's texts inside their
// rectangles on Windows and under Wine alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls.h"
#include "win32.h"

// The font, kept for the life of the program.
HFONT FontOf(const TFont& font);

// The largest size of `font`, down to three quarters of it, for which `fits`
// holds (it measures on the DC it is given, the candidate selected into it);
// the smallest when none does.
HFONT FittingFont(const TFont& font, const std::function<bool(HDC)>& fits);
// ... at which every one of `texts` fits `width` x `height` pixels.
HFONT FittingFont(const TFont& font, const std::vector<std::wstring>& texts, int width, int height);

// The size of one line of text in the DC's font.
SIZE TextExtent(HDC dc, const std::wstring& text);

// The height of a line of the font, in pixels.
int LineHeightOf(HFONT font);

// A device context for measuring text, with the screen's resolution, kept for
// the life of the program (getting the screen's DC for every measurement
// costs a round trip under Wine).
HDC MeasuringDc();
