/*
 * Works out the geometry of a window frame and uses the same geometry to answer hit tests and to
 * paint, so a button reacts where it is drawn. Sizes start from the current skin and Scale: the
 * border and caption height give the caption bar, ButtonRect divides the bar, and PartAt, HitTest,
 * CaptionTextRect and the painting build on that. No window handle or measured size is kept; the
 * caller passes the window's size and, for painting, a FrameLook with the momentary state. The
 * skin must therefore be loaded before a measurement is asked for.
 */
#include "form_frame.h"

#include "dpi.h"
#include "painting.h"
#include "skin.h"

namespace {

// Caption buttons are squares inset this far into the caption bar, this far
// apart.
constexpr int kButtonInset = 2;
constexpr int kButtonGap = 2;

}  // namespace

FormFrame::FormFrame(bool systemMenu, bool minimize, bool rollUp, HFONT captionFont)
    : systemMenu_(systemMenu), minimize_(minimize), rollUp_(rollUp), captionFont_(captionFont) {}

int FormFrame::Border() const {
  return Scale(CurrentSkin().frameWidth);
}

int FormFrame::CaptionHeight() const {
  return Scale(CurrentSkin().captionHeight);
}

// The inverse of ClientIn: with a border of 4 and a caption of 20, a client of 200 x 100 needs a
// window of 208 x 128, and ClientIn takes the same amounts off again. A change to one must be made
// to the other.
SIZE FormFrame::WindowSize(SIZE client) const {
  return SIZE{client.cx + 2 * Border(), client.cy + 2 * Border() + CaptionHeight()};
}

RECT FormFrame::ClientIn(const RECT& window) const {
  RECT client{window.left + Border(), window.top + Border() + CaptionHeight(),
              window.right - Border(), window.bottom - Border()};
  // A window smaller than its frame would give a rectangle turned inside out; it becomes an empty
  // one at the top left corner of the client area instead.
  if (client.bottom < client.top)
    client.bottom = client.top;
  if (client.right < client.left)
    client.right = client.left;
  return client;
}

RECT FormFrame::CaptionBar(SIZE window) const {
  return RECT{Border(), Border(), window.cx - Border(), Border() + CaptionHeight()};
}

bool FormFrame::Has(CaptionPart part) const {
  switch (part) {
    case CaptionPart::SystemMenu:
      return systemMenu_;
    case CaptionPart::Minimize:
      return minimize_;
    case CaptionPart::RollUp:
      return rollUp_;
    case CaptionPart::Close:
      return true;
    case CaptionPart::None:
      break;
  }
  return false;
}

// An absent button gets an empty rectangle at the origin, which PtInRect never finds a point in,
// so PartAt needs no check of its own. Callers that take an edge from the result must ask Has
// first.
RECT FormFrame::ButtonRect(CaptionPart part, SIZE window) const {
  if (!Has(part))
    return RECT{0, 0, 0, 0};
  const RECT bar = CaptionBar(window);
  const int inset = Scale(kButtonInset);
  const int size = CaptionHeight() - 2 * inset;
  const int top = bar.top + inset;
  if (part == CaptionPart::SystemMenu) {
    return RECT{bar.left + inset, top, bar.left + inset + size, top + size};
  }
  // From the right: close, roll-up, minimize.
  int right = bar.right - inset;
  // Each button present moves the next one left, and an absent one leaves no gap. With a bar
  // ending at 296, an inset of 2, a gap of 2 and a size of 16, close spans 278 to 294 and the next
  // button 260 to 276.
  for (CaptionPart each : {CaptionPart::Close, CaptionPart::RollUp, CaptionPart::Minimize}) {
    if (!Has(each))
      continue;
    if (each == part)
      return RECT{right - size, top, right, top + size};
    right -= size + Scale(kButtonGap);
  }
  return RECT{0, 0, 0, 0};
}

CaptionPart FormFrame::PartAt(POINT point, SIZE window) const {
  for (CaptionPart part :
       {CaptionPart::SystemMenu, CaptionPart::Minimize, CaptionPart::RollUp, CaptionPart::Close}) {
    const RECT button = ButtonRect(part, window);
    if (PtInRect(&button, point))
      return part;
  }
  return CaptionPart::None;
}

// The buttons lie inside the caption bar, so they are tried first; otherwise a press on one would
// count as HTCAPTION and drag the window. What is in neither bar nor client area is HTBORDER,
// which offers no resizing.
LRESULT FormFrame::HitTest(POINT point, SIZE window) const {
  switch (PartAt(point, window)) {
    case CaptionPart::SystemMenu:
      return HTSYSMENU;
    case CaptionPart::Minimize:
      return HTMINBUTTON;
    case CaptionPart::RollUp:
      return kHitRollUp;
    case CaptionPart::Close:
      return HTCLOSE;
    case CaptionPart::None:
      break;
  }
  const RECT bar = CaptionBar(window);
  if (PtInRect(&bar, point))
    return HTCAPTION;
  const RECT whole{0, 0, window.cx, window.cy};
  const RECT client = ClientIn(whole);
  if (PtInRect(&client, point))
    return HTCLIENT;
  return HTBORDER;
}

void FormFrame::Paint(HDC dc, SIZE window, const FrameLook& look) const {
  const Skin& skin = CurrentSkin();
  const COLORREF frame = look.active ? skin.frame : Blend(skin.frame, skin.captionInactive, 0.6);
  const COLORREF caption = look.active ? skin.caption : skin.captionInactive;
  const RECT whole{0, 0, window.cx, window.cy};
  // Fills the client area too, so the caller has to clip that out of the device context. The
  // layers go from back to front: frame, bar, hairline, caption text, buttons.
  Fill(dc, whole, frame);
  Frame(dc, whole, Blend(frame, RGB(0, 0, 0), 0.35));
  const RECT bar = CaptionBar(window);
  VerticalGradient(dc, bar, Blend(caption, RGB(0xFF, 0xFF, 0xFF), 0.14), caption);
  // A hairline between the frame and the client area.
  const RECT client = ClientIn(whole);
  RECT edge{client.left - 1, client.top - 1, client.right + 1, client.bottom + 1};
  // A rolled-up window has a client area of no height, and a hairline round it would run across
  // the bottom of the caption bar.
  if (client.bottom > client.top)
    Frame(dc, edge, Blend(frame, RGB(0, 0, 0), 0.2));

  PaintCaption(dc, window, look);
  for (CaptionPart part :
       {CaptionPart::SystemMenu, CaptionPart::Minimize, CaptionPart::RollUp, CaptionPart::Close}) {
    if (Has(part))
      PaintButton(dc, part, window, look);
  }
}

RECT FormFrame::CaptionTextRect(SIZE window) const {
  RECT text = CaptionBar(window);
  text.left += Scale(6);
  if (Has(CaptionPart::SystemMenu)) {
    text.left = ButtonRect(CaptionPart::SystemMenu, window).right + Scale(5);
  }
  // Goes from the leftmost of the right-hand buttons to the rightmost, so the first one present
  // bounds the text. Close is always there, so a bound is always found.
  for (CaptionPart part : {CaptionPart::Minimize, CaptionPart::RollUp, CaptionPart::Close}) {
    if (Has(part)) {
      text.right = ButtonRect(part, window).left - Scale(4);
      break;
    }
  }
  return text;
}

// Also called alone when just the text changes, so it first wipes the old text with the gradient.
// Height and colours must match those in Paint, or the strip would stand out from the rest of the
// bar.
void FormFrame::PaintCaption(HDC dc, SIZE window, const FrameLook& look) const {
  const Skin& skin = CurrentSkin();
  const COLORREF caption = look.active ? skin.caption : skin.captionInactive;
  const RECT bar = CaptionBar(window);
  const RECT text = CaptionTextRect(window);
  // The caption bar's gradient behind the text, as the whole bar has it.
  VerticalGradient(dc, RECT{text.left, bar.top, text.right, bar.bottom},
                   Blend(caption, RGB(0xFF, 0xFF, 0xFF), 0.14), caption);
  const COLORREF textColor = look.active ? skin.captionText : skin.captionTextInactive;
  DrawTextIn(dc, look.caption, text, captionFont_, textColor,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void FormFrame::PaintButton(HDC dc, CaptionPart part, SIZE window, const FrameLook& look) const {
  const Skin& skin = CurrentSkin();
  const RECT box = ButtonRect(part, window);
  // A held button looks pressed only while the pointer is over it; dragged off, it looks normal,
  // which shows that letting go will do nothing.
  const bool pressed = look.pressed == part && look.hot == part;
  const bool hot = look.hot == part || pressed;
  if (part == CaptionPart::Close && hot) {
    Fill(dc, box, pressed ? Blend(skin.captionCloseHot, RGB(0, 0, 0), 0.2) : skin.captionCloseHot);
  } else if (pressed) {
    Fill(dc, box, skin.captionButtonPressed);
  } else if (hot) {
    Fill(dc, box, skin.captionButtonHot);
  }
  const COLORREF ink = look.active ? skin.captionText : skin.captionTextInactive;
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0;
  // Scaling 100 and dividing keeps the fraction that scaling 1 would round away: at 144 DPI the
  // unit is 1.5 and the reach 5.25 pixels.
  const double unit = Scale(100) / 100.0;  // one pixel at 96 DPI
  const double reach = 3.5 * unit;
  const double pen = 1.5 * unit;
  SmoothShapes shapes(dc, box);
  switch (part) {
    case CaptionPart::SystemMenu:
      for (double dy : {-3.0, 0.0, 3.0}) {
        shapes.Stroke(cx - reach, cy + dy * unit, cx + reach, cy + dy * unit, pen, ink);
      }
      break;
    case CaptionPart::Minimize:
      shapes.Stroke(cx - reach, cy + 3 * unit, cx + reach, cy + 3 * unit, pen, ink);
      break;
    case CaptionPart::RollUp: {
      // Up while the window is open, down once it is rolled up.
      const double tip = look.rolledUp ? 2.0 : -2.0;
      shapes.Stroke(cx - reach, cy - tip * unit, cx, cy + tip * unit, pen, ink);
      shapes.Stroke(cx, cy + tip * unit, cx + reach, cy - tip * unit, pen, ink);
      break;
    }
    case CaptionPart::Close:
      shapes.Stroke(cx - reach, cy - reach, cx + reach, cy + reach, pen, ink);
      shapes.Stroke(cx - reach, cy + reach, cx + reach, cy - reach, pen, ink);
      break;
    case CaptionPart::None:
      break;
  }
}
