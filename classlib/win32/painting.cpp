/*
 * Draws controls with GDI, largely off screen. BufferedPaint and SmoothShapes draw into a memory
 * bitmap and copy it to the target in their destructors, so the result appears when the object
 * goes out of scope. ClientPaint holds a BufferedPaint between BeginPaint and EndPaint.
 * SmoothShapes starts from the pixels already on the target; Disc and Stroke give Paint a bounding
 * box and an inside test, from which it blends the edges.
 */
#include "painting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "skin.h"

// The target's pixels are not copied in, so the caller has to paint the whole area: the destructor
// copies all of it back.
BufferedPaint::BufferedPaint(HDC target, const RECT& area) : target_(target), area_(area) {
  memory_ = CreateCompatibleDC(target);
  bitmap_ = CreateCompatibleBitmap(target, std::max<LONG>(1, area.right - area.left),
                                   std::max<LONG>(1, area.bottom - area.top));
  previousBitmap_ = SelectObject(memory_, bitmap_);
  // Shifts the origin so that target coordinates fit the bitmap: with area.left at 10, drawing at
  // x = 10 lands in column 0.
  SetViewportOrgEx(memory_, -area.left, -area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
  // Undoes the shift, so that source (0, 0) below means the bitmap's corner again.
  SetViewportOrgEx(memory_, 0, 0, nullptr);
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
         memory_, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a DC.
  SelectObject(memory_, previousBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

ClientPaint::ClientPaint(HWND window, bool ownClipping) : window_(window) {
  HDC painting = BeginPaint(window, &paint_);
  if (ownClipping) {
    // BeginPaint is still needed to validate the window; if this DC can't be had, its DC serves
    // for drawing too.
    own_ = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
  }
  GetClientRect(window, &client_);
  buffer_.emplace(own_ != nullptr ? own_ : painting, client_);
}

ClientPaint::~ClientPaint() {
  // The buffer copies to its DC as it goes, so it must go before that DC is released or EndPaint
  // runs.
  buffer_.reset();
  if (own_ != nullptr)
    ReleaseDC(window_, own_);
  EndPaint(window_, &paint_);
}

void ValidateOnly(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
}

void Fill(HDC dc, const RECT& box, COLORREF color) {
  FillRect(dc, &box, BrushOf(color));
}

void Frame(HDC dc, const RECT& box, COLORREF color) {
  FrameRect(dc, &box, BrushOf(color));
}

void VerticalGradient(HDC dc, const RECT& box, COLORREF top, COLORREF bottom) {
  const int height = box.bottom - box.top;
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 brings the last row to exactly 1: five rows get 0, 0.25, 0.5, 0.75
    // and 1. A single row gets 0.
    const double amount = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
    RECT line{box.left, box.top + y, box.right, box.top + y + 1};
    Fill(dc, line, Blend(top, bottom, amount));
  }
}

void DrawTextIn(HDC dc, const std::wstring& text, const RECT& box, HFONT font, COLORREF color,
                UINT format) {
  HGDIOBJ previousFont = SelectObject(dc, font);
  const COLORREF previousColor = SetTextColor(dc, color);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  RECT area = box;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
  SetBkMode(dc, previousMode);
  SetTextColor(dc, previousColor);
  SelectObject(dc, previousFont);
}

namespace {

// Samples per pixel along each axis.
constexpr int kSamples = 4;

double DistanceToSegment(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = dx * dx + dy * dy;
  // The nearest point's position along the segment, clamped to its ends, which rounds a stroke's
  // caps. From (0, 0) to (10, 0), the point (12, 0) gives t = 1.2, clamped to 1, and distance 2. A
  // segment without length counts as a point.
  double t = length > 0 ? ((px - x1) * dx + (py - y1) * dy) / length : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double nx = x1 + t * dx - px, ny = y1 + t * dy - py;
  return std::sqrt(nx * nx + ny * ny);
}

}  // namespace

SmoothShapes::SmoothShapes(HDC dc, const RECT& area)
    : dc_(dc),
      area_(area),
      width_(std::max<LONG>(1, area.right - area.left)),
      height_(std::max<LONG>(1, area.bottom - area.top)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  memory_ = CreateCompatibleDC(dc);
  bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  previousBitmap_ = SelectObject(memory_, bitmap_);
  pixels_ = static_cast<std::uint32_t*>(bits);
  BitBlt(memory_, 0, 0, width_, height_, dc, area.left, area.top, SRCCOPY);
  // GDI may batch its calls; the copy must be finished before Paint touches the pixels directly.
  GdiFlush();
}

SmoothShapes::~SmoothShapes() {
  GdiFlush();
  BitBlt(dc_, area_.left, area_.top, width_, height_, memory_, 0, 0, SRCCOPY);
  SelectObject(memory_, previousBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

template <class Inside>
void SmoothShapes::Paint(double left, double top, double right, double bottom, COLORREF color,
                         Inside inside) {
  if (pixels_ == nullptr)
    return;
  // The box in bitmap coordinates, cut to the bitmap; x1 and y1 are exclusive. With area_.left 10,
  // left 12.5 and right 15.2, columns 2 to 6 are tested.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)) - static_cast<int>(area_.left));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)) - static_cast<int>(area_.top));
  const int x1 =
      std::min(width_, static_cast<int>(std::ceil(right)) - static_cast<int>(area_.left) + 1);
  const int y1 =
      std::min(height_, static_cast<int>(std::ceil(bottom)) - static_cast<int>(area_.top) + 1);
  const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = area_.left + x + (sx + 0.5) / kSamples;
          const double py = area_.top + y + (sy + 0.5) / kSamples;
          if (inside(px, py))
            ++covered;
        }
      }
      if (covered == 0)
        continue;
      // Runs from 16 to 256, so full coverage gives exactly the new color. With 8 of 16 samples
      // inside, alpha is 128 and mixing 200 over 0 gives 100.
      const int alpha = covered * 256 / (kSamples * kSamples);
      std::uint32_t& pixel = pixels_[y * width_ + x];
      auto mix = [alpha](int under, int over) { return under + ((over - under) * alpha >> 8); };
      // The bitmap keeps red in the high byte and blue in the low one, the reverse of a COLORREF,
      // so channels are mixed one by one.
      const int r = mix((pixel >> 16) & 0xFF, red);
      const int g = mix((pixel >> 8) & 0xFF, green);
      const int b = mix(pixel & 0xFF, blue);
      pixel = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
              static_cast<std::uint32_t>(b);
    }
  }
}

void SmoothShapes::Disc(double centerX, double centerY, double radius, COLORREF color) {
  const double squared = radius * radius;
  Paint(centerX - radius, centerY - radius, centerX + radius, centerY + radius, color,
        [=](double x, double y) {
          const double dx = x - centerX, dy = y - centerY;
          return dx * dx + dy * dy <= squared;
        });
}

void SmoothShapes::Stroke(double x1, double y1, double x2, double y2, double width,
                          COLORREF color) {
  const double half = width / 2;
  Paint(std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half,
        std::max(y1, y2) + half, color,
        [=](double x, double y) { return DistanceToSegment(x, y, x1, y1, x2, y2) <= half; });
}
