// The application window: a top-level window without size, like a VCL
// program's. It owns the forms, holds the application title as its text and
// carries the program's taskbar button, so the taskbar can show the title
// while the form's caption differs. Synchronous calls of worker threads
// wake the UI thread through it.
#pragma once

#include <string>

#include "win32.h"

// Makes the window once, on the UI thread; raises EOSError.
void MakeApplicationWindow();
HWND ApplicationWindowHandle();

void SetApplicationWindowTitle(const std::wstring& title);
// Puts the program's button on the taskbar (once a form is shown).
void ShowApplicationWindow();
