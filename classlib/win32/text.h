// Text between the class library (UTF-8) and Windows (UTF-16).
#pragma once

#include <string>

#include "win32.h"

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// The whole text of a window.
std::wstring WindowTextOf(HWND window);
