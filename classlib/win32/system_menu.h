// The form's system menu, drawn by the system: opened from the system menu
// button, with Alt+Space or by a right click on the caption.
#pragma once

#include "win32.h"

// The system command of the roll-up item (the others are the system's own).
constexpr UINT kRollUpCommand = 0x0110;

// Shows the menu at `where` (screen) and returns the chosen command, or 0.
UINT TrackSystemMenu(HWND window, POINT where, bool rolledUp);
