// The form's frame of our own skin: border, caption bar and the caption
// buttons (system menu on the left; minimize, roll-up and close on the
// right), measured, hit-tested and painted in window coordinates.
#pragma once

#include <string>

#include "win32.h"

enum class CaptionPart { None, SystemMenu, Minimize, RollUp, Close };

struct FrameLook {
  bool active = true;
  bool rolledUp = false;
  CaptionPart hot = CaptionPart::None;
  CaptionPart pressed = CaptionPart::None;
  std::wstring caption;
};

class FormFrame {
 public:
  // Which of the optional buttons the frame has; close it always has.
  FormFrame(bool systemMenu, bool minimize, bool rollUp, HFONT captionFont);

  int Border() const;
  int CaptionHeight() const;
  // The window's size for a client area of `client`.
  SIZE WindowSize(SIZE client) const;
  // The client area inside a window rectangle.
  RECT ClientIn(const RECT& window) const;

  bool Has(CaptionPart part) const;
  RECT ButtonRect(CaptionPart part, SIZE window) const;
  CaptionPart PartAt(POINT point, SIZE window) const;
  // WM_NCHITTEST's answer for a point in window coordinates.
  LRESULT HitTest(POINT point, SIZE window) const;

  void Paint(HDC dc, SIZE window, const FrameLook& look) const;
  // Where the caption's text goes, and that part alone, painted again.
  RECT CaptionTextRect(SIZE window) const;
  void PaintCaption(HDC dc, SIZE window, const FrameLook& look) const;

 private:
  RECT CaptionBar(SIZE window) const;
  void PaintButton(HDC dc, CaptionPart part, SIZE window, const FrameLook& look) const;

  bool systemMenu_, minimize_, rollUp_;
  HFONT captionFont_;
};

// The hit-test code that stands for the roll-up button.
constexpr LRESULT kHitRollUp = HTHELP;
