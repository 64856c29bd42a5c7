// The system headers for the backend. The class library's headers name some
// of the constants that <windows.h> defines as macros (DEFAULT_CHARSET,
// WM_HOTKEY, MOUSEEVENTF_LEFTDOWN, ...), so they are read first; every file
// of the backend takes the system headers through here.
#pragma once

// clang-format off
#include "controls.h"
#include "os.h"

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <uxtheme.h>
// clang-format on
