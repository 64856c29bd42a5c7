// Answers to what the backend's "Button" windows tell their parent.
#pragma once

#include <functional>

#include "win32.h"

// A button's NM_CUSTOMDRAW: `paint` paints the button whole at the first
// stage that comes, and the system then draws nothing. False for another
// notification.
bool AnswerCustomDraw(LPARAM lParam, LRESULT& result, const std::function<void()>& paint);

// A WM_CTLCOLOR* answer: the brush of the skin's face.
LRESULT FaceBrush();
