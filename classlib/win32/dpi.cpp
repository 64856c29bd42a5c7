/*
 * Holds one DPI value for the whole program, 96 until InitDpi reads another, and converts lengths
 * with MulDiv's rounding.
 */
#include "dpi.h"

#include "win32.h"

namespace {

int screenDpi = 96;

}  // namespace

void InitDpi() {
  HDC screen = GetDC(nullptr);
  if (screen != nullptr) {
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    if (dpi > 0)
      screenDpi = dpi;
    ReleaseDC(nullptr, screen);
  }
}

int Scale(int value) {
  return MulDiv(value, screenDpi, 96);
}

int Unscale(int value) {
  return MulDiv(value, 96, screenDpi);
}
