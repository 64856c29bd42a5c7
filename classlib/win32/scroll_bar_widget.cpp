/*
 * Paints a vertical scroll bar and handles its mouse input, while the underlying system control
 * keeps the range, page and position. Measure turns those values into rectangles, which hit
 * testing, dragging and painting share. A press records its part and captures the mouse; a timer
 * then repeats the step, or mouse moves drag the thumb, until the capture goes. Steps and drags
 * all end in MoveTo, which asks the client to scroll or, without a client, sets the position
 * itself. With a client the bar moves only once new values are set from outside, as Show does.
 */
#include "scroll_bar_widget.h"

#include <algorithm>
#include <cstdlib>

#include "dpi.h"
#include "painting.h"
#include "skin.h"
#include "widgets.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Both delays are in milliseconds.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatDelay = 50;

// Zero, negative and non-numeric settings give the fallback, so a step can neither stand still nor
// run backwards: "5" gives 5, while "0", "-3" and "abc" give `fallback`.
int SettingOf(const TControl& control, const char* key, int fallback) {
  auto found = control.LookSettings.find(key);
  if (found == control.LookSettings.end())
    return fallback;
  const int value = std::atoi(found->second.c_str());
  return value > 0 ? value : fallback;
}

POINT PointOf(LPARAM lParam) {
  // The coordinates are signed: with the mouse captured the pointer may be above or left of the
  // window, and 0xFFFB has to read as -5, not 65531.
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

ScrollBarWidget::ScrollBarWidget(TbsSkinScrollBar& bar)
    : ControlWidget(bar),
      smallChange_(SettingOf(bar, "SmallChange", 1)),
      largeChange_(SettingOf(bar, "LargeChange", 1)) {
  Native native;
  native.className = L"ScrollBar";
  native.style = SBS_VERT;
  Create(native);
}

ScrollBarWidget::~ScrollBarWidget() {
  if (Handle() != nullptr)
    KillTimer(Handle(), kRepeatTimer);
}

void ScrollBarWidget::Show(int lines, int page, int first) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range includes its last value, so 100 lines are 0 .. 99; an empty text still gives the
  // valid range 0 .. 0.
  info.nMax = std::max(0, lines - 1);
  info.nPage = static_cast<UINT>(std::max(1, page));
  info.nPos = first;
  const SCROLLINFO now = Info();
  // Unchanged values end here, which spares a repaint when the client reports the same state
  // again.
  if (now.nMin == info.nMin && now.nMax == info.nMax && now.nPage == info.nPage &&
      now.nPos == info.nPos) {
    return;
  }
  // FALSE stops the system from drawing its own look; the invalidation brings our painting
  // instead.
  SetScrollInfo(Handle(), SB_CTL, &info, FALSE);
  InvalidateRect(Handle(), nullptr, FALSE);
}

SCROLLINFO ScrollBarWidget::Info() const {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), SB_CTL, &info);
  return info;
}

ScrollBarWidget::Geometry ScrollBarWidget::Measure() const {
  RECT client;
  GetClientRect(Handle(), &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // The arrows are square until the bar gets too short, then they share its height: 17 wide and 20
  // high gives two arrows of 10 and an empty track.
  const int arrow = std::min(width, height / 2);
  Geometry g;
  g.up = RECT{0, 0, width, arrow};
  g.down = RECT{0, height - arrow, width, height};
  g.track = RECT{0, arrow, width, height - arrow};
  const SCROLLINFO info = Info();
  const int span = info.nMax - info.nMin + 1;
  const int page = static_cast<int>(info.nPage);
  const int trackLength = g.track.bottom - g.track.top;
  // With page < span the scroll range below is at least 1, so it can be a divisor.
  g.scrollable = IsWindowEnabled(Handle()) && page < span && trackLength > Scale(6);
  g.thumb = RECT{0, 0, 0, 0};
  if (g.scrollable) {
    // The thumb is to the track as the page is to the range, but not below a size that can be
    // grabbed. For a track of 200, 100 lines and a page of 20, it is 40 long; at position 40 its
    // offset is 160 * 40 / 80 = 80.
    const int length = std::max(std::min(Scale(10), trackLength), MulDiv(trackLength, page, span));
    const int range = span - page;
    const int offset = MulDiv(trackLength - length, info.nPos - info.nMin, range);
    g.thumb = RECT{0, g.track.top + offset, width, g.track.top + offset + length};
  }
  return g;
}

ScrollBarWidget::Part ScrollBarWidget::PartAt(POINT point) const {
  const Geometry g = Measure();
  if (PtInRect(&g.up, point))
    return Part::LineUp;
  if (PtInRect(&g.down, point))
    return Part::LineDown;
  // The arrows were tested first, so they can be pressed even when there is nothing to scroll;
  // MoveTo then limits the step.
  if (!g.scrollable || !PtInRect(&g.track, point))
    return Part::None;
  if (point.y < g.thumb.top)
    return Part::PageUp;
  if (point.y >= g.thumb.bottom)
    return Part::PageDown;
  return Part::Thumb;
}

void ScrollBarWidget::MoveTo(int first) {
  const SCROLLINFO info = Info();
  // The last position still shows a full page: 99 - 20 + 1 = 80. The max keeps the upper bound
  // from falling below the lower one, which std::clamp does not allow, when the page exceeds the
  // range.
  const int last = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
  first = std::clamp(first, info.nMin, last);
  if (first == info.nPos)
    return;
  if (client_ != nullptr) {
    client_->ScrollTo(first);
  } else {
    SetScrollPos(Handle(), SB_CTL, first, FALSE);
    InvalidateRect(Handle(), nullptr, FALSE);
  }
}

void ScrollBarWidget::Step(Part part) {
  const int position = Info().nPos;
  switch (part) {
    case Part::LineUp:
      MoveTo(position - smallChange_);
      break;
    case Part::LineDown:
      MoveTo(position + smallChange_);
      break;
    case Part::PageUp:
      MoveTo(position - largeChange_);
      break;
    case Part::PageDown:
      MoveTo(position + largeChange_);
      break;
    case Part::Thumb:
    case Part::None:
      break;
  }
}

void ScrollBarWidget::DragTo(int y) {
  const Geometry g = Measure();
  const SCROLLINFO info = Info();
  // The reverse of Measure's offset: with 160 pixels free and a range of 80, an offset of 80 gives
  // position 40.
  const int free = (g.track.bottom - g.track.top) - (g.thumb.bottom - g.thumb.top);
  if (free <= 0)
    return;
  const int range = info.nMax - info.nMin + 1 - static_cast<int>(info.nPage);
  // Subtracting the grab offset keeps the point where the thumb was taken under the pointer, so it
  // does not jump when the drag starts.
  const int offset = std::clamp(y - grabOffset_ - static_cast<int>(g.track.top), 0, free);
  MoveTo(info.nMin + MulDiv(offset, range, free));
}

void ScrollBarWidget::ChangedMore(Aspect aspect) {
  if (aspect == Aspect::Enabled)
    InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT ScrollBarWidget::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second of two quick clicks arrives as a double click and must step as well.
    case WM_LBUTTONDBLCLK: {
      ReportPress(message, wParam, lParam);
      const POINT point = PointOf(lParam);
      pressed_ = PartAt(point);
      over_ = true;
      if (pressed_ == Part::None)
        return 0;
      // With the capture, moves and the release reach us even outside the window.
      SetCapture(Handle());
      if (pressed_ == Part::Thumb) {
        grabOffset_ = point.y - Measure().thumb.top;
      } else {
        Step(pressed_);
        SetTimer(Handle(), kRepeatTimer, kFirstRepeatDelay, nullptr);
      }
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (pressed_ == Part::Thumb) {
        DragTo(PointOf(lParam).y);
      } else if (pressed_ != Part::None) {
        // Leaving the pressed part only changes its look; the press lasts until the button is
        // released.
        const bool over = PartAt(PointOf(lParam)) == pressed_;
        if (over != over_) {
          over_ = over;
          InvalidateRect(Handle(), nullptr, FALSE);
        }
      }
      return 0;
    case WM_TIMER:
      if (wParam != kRepeatTimer)
        break;
      // Setting the same timer again replaces its interval, so the long first delay gives way to
      // the short one.
      SetTimer(Handle(), kRepeatTimer, kRepeatDelay, nullptr);
      if (pressed_ != Part::None && pressed_ != Part::Thumb) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(Handle(), &cursor);
        // A page step repeats until the thumb reaches the pointer.
        if (PartAt(cursor) == pressed_)
          Step(pressed_);
      }
      return 0;
    case WM_LBUTTONUP:
      // Releasing the capture sends WM_CAPTURECHANGED, which ends the press. The cleanup sits
      // there because another window can also take the capture without any button release.
      if (pressed_ != Part::None)
        ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      KillTimer(Handle(), kRepeatTimer);
      pressed_ = Part::None;
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_MOUSEWHEEL:
      if (client_ != nullptr)
        client_->Wheel(wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      // No menu of the system's scroll bar.
      ReportPress(message, wParam, lParam);
      return 0;
    // Not passed on, as the system's scroll bar would show its own blinking focus mark.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return 0;
    // Someone else sets the bar: it takes the values without painting
    // itself in the system's look, and we show them ours.
    case SBM_SETSCROLLINFO:
      return SetQuietly(message, FALSE, lParam);
    case SBM_SETPOS:
      return SetQuietly(message, wParam, FALSE);
    // SBM_SETRANGE takes the same arguments but does not redraw.
    case SBM_SETRANGEREDRAW:
      return SetQuietly(SBM_SETRANGE, wParam, lParam);
    default:
      break;
  }
  LRESULT result = 0;
  if (AnswerSelfPainted(message, wParam, lParam, result))
    return result;
  return ControlWidget::Subclassed(message, wParam, lParam);
}

LRESULT ScrollBarWidget::SetQuietly(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default(message, wParam, lParam);
  InvalidateRect(Handle(), nullptr, FALSE);
  return result;
}

void ScrollBarWidget::PaintArrow(HDC dc, const RECT& box, bool up, bool enabled,
                                 bool pressed) const {
  const Skin& skin = CurrentSkin();
  const COLORREF face = pressed ? skin.buttonPressed : skin.buttonFace;
  VerticalGradient(dc, box, pressed ? face : Blend(face, RGB(0xFF, 0xFF, 0xFF), 0.5), face);
  Frame(dc, box, enabled ? skin.buttonBorder : Blend(skin.buttonBorder, skin.face, 0.5));
  // The scale as a fraction, such as 1.25, so that the thin strokes are not rounded to whole
  // pixels.
  const double unit = Scale(100) / 100.0;
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0 + (pressed ? unit : 0.0);
  // Half the arrow's height, negative for up: at scale 1 the up arrow runs from cy + 2 at its ends
  // to cy - 2 at its point.
  const double tip = (up ? -2.0 : 2.0) * unit;
  const COLORREF ink = enabled ? skin.buttonText : skin.buttonTextDisabled;
  SmoothShapes shapes(dc, box);
  shapes.Stroke(cx - 3.5 * unit, cy - tip, cx, cy + tip, 1.5 * unit, ink);
  shapes.Stroke(cx, cy + tip, cx + 3.5 * unit, cy - tip, 1.5 * unit, ink);
}

void ScrollBarWidget::Paint() {
  ClientPaint paint(Handle());
  HDC dc = paint.Dc();
  const Skin& skin = CurrentSkin();
  const Geometry g = Measure();
  Fill(dc, g.track, skin.scrollTrack);
  RECT trackEdge = g.track;
  // One pixel taller at each end, so the frame's horizontal lines fall under the arrows, which are
  // painted afterwards.
  InflateRect(&trackEdge, 0, 1);
  Frame(dc, trackEdge, Blend(skin.buttonBorder, skin.face, 0.4));
  const bool enabled = IsWindowEnabled(Handle()) != FALSE;
  const SCROLLINFO info = Info();
  const int last = info.nMax - static_cast<int>(info.nPage) + 1;
  // An arrow looks disabled once the position has reached its end of the range.
  PaintArrow(dc, g.up, true, enabled && info.nPos > info.nMin, pressed_ == Part::LineUp && over_);
  PaintArrow(dc, g.down, false, enabled && info.nPos < last, pressed_ == Part::LineDown && over_);
  if (!g.scrollable)
    return;
  const COLORREF face = pressed_ == Part::Thumb ? skin.buttonPressed : skin.buttonFace;
  RECT thumb = g.thumb;
  InflateRect(&thumb, -Scale(1), 0);
  VerticalGradient(dc, thumb, Blend(face, RGB(0xFF, 0xFF, 0xFF), 0.5), face);
  Frame(dc, thumb, pressed_ == Part::Thumb ? skin.accent : skin.buttonBorder);
  // A thumb at its minimum length has no room for the three grip lines.
  if (thumb.bottom - thumb.top <= Scale(10))
    return;
  const int middle = (thumb.top + thumb.bottom) / 2;
  for (int dy : {-2, 0, 2}) {
    const RECT grip{thumb.left + Scale(4), middle + Scale(dy), thumb.right - Scale(4),
                    middle + Scale(dy) + 1};
    Fill(dc, grip, Blend(skin.buttonBorder, face, 0.3));
  }
}

std::unique_ptr<ControlWidget> MakeScrollBarWidget(TbsSkinScrollBar& bar) {
  return std::make_unique<ScrollBarWidget>(bar);
}
