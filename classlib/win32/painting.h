// Drawing helpers of the skin, on plain GDI.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "win32.h"

// Paints into a memory bitmap and copies it to `target` at once when it
// goes, so that a control is never seen half drawn. Drawing uses the
// target's coordinates.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, const RECT& area);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  HDC Dc() const { return memory_; }

 private:
  HDC target_;
  RECT area_;
  HDC memory_;
  HBITMAP bitmap_;
  HGDIOBJ previousBitmap_;
};

// Paints a window's whole client area through a buffer, between BeginPaint
// and EndPaint. With `ownClipping` it paints through a DC that keeps out of
// the window's children and of the windows that lie above it: a Button
// window's class would give one that clips like its parent.
class ClientPaint {
 public:
  explicit ClientPaint(HWND window, bool ownClipping = false);
  ~ClientPaint();
  ClientPaint(const ClientPaint&) = delete;
  ClientPaint& operator=(const ClientPaint&) = delete;
  HDC Dc() const { return buffer_->Dc(); }
  const RECT& Client() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_;
  HDC own_ = nullptr;
  RECT client_;
  std::optional<BufferedPaint> buffer_;
};

// Answers WM_PAINT for a window whose background is all it shows.
void ValidateOnly(HWND window);

void Fill(HDC dc, const RECT& box, COLORREF color);
// A one-pixel frame just inside `box`.
void Frame(HDC dc, const RECT& box, COLORREF color);
void VerticalGradient(HDC dc, const RECT& box, COLORREF top, COLORREF bottom);
void DrawTextIn(HDC dc, const std::wstring& text, const RECT& box, HFONT font, COLORREF color,
                UINT format);

// Shapes drawn with smooth edges over what the area already shows.
// Coordinates are in pixels of the device context, fractions allowed.
class SmoothShapes {
 public:
  SmoothShapes(HDC dc, const RECT& area);
  ~SmoothShapes();
  SmoothShapes(const SmoothShapes&) = delete;
  SmoothShapes& operator=(const SmoothShapes&) = delete;

  void Disc(double centerX, double centerY, double radius, COLORREF color);
  // A stroke with round ends from (x1, y1) to (x2, y2).
  void Stroke(double x1, double y1, double x2, double y2, double width, COLORREF color);

 private:
  template <class Inside>
  void Paint(double left, double top, double right, double bottom, COLORREF color, Inside inside);

  HDC dc_;
  RECT area_;
  int width_, height_;
  HDC memory_;
  HBITMAP bitmap_;
  HGDIOBJ previousBitmap_;
  std::uint32_t* pixels_ = nullptr;
};
