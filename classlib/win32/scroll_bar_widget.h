// TbsSkinScrollBar: a vertical "ScrollBar" window that we paint and track
// ourselves (the system's control would paint itself in its own look while
// it is dragged). It scrolls the memo that names it as its scroll bar and
// shows that memo's range, page and position; it never takes the focus.
#pragma once

#include "control_widget.h"

// What the scroll bar scrolls.
class ScrollClient {
 public:
  // Scrolls so that line `first` is the first one shown.
  virtual void ScrollTo(int first) = 0;
  // A mouse wheel turned over the scroll bar.
  virtual void Wheel(WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~ScrollClient() = default;
};

class ScrollBarWidget final : public ControlWidget {
 public:
  explicit ScrollBarWidget(TbsSkinScrollBar& bar);
  ~ScrollBarWidget() override;

  void SetClient(ScrollClient* client) { client_ = client; }
  // `lines` lines, `page` of them visible, the first shown `first`.
  void Show(int lines, int page, int first);

 protected:
  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ChangedMore(Aspect aspect) override;

 private:
  enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };
  struct Geometry {
    RECT up, down, track, thumb;
    bool scrollable;
  };

  SCROLLINFO Info() const;
  Geometry Measure() const;
  Part PartAt(POINT point) const;
  void Step(Part part);
  void MoveTo(int first);
  void DragTo(int y);
  LRESULT SetQuietly(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint() override;
  void PaintArrow(HDC dc, const RECT& box, bool up, bool enabled, bool pressed) const;

  ScrollClient* client_ = nullptr;
  int smallChange_ = 1;
  int largeChange_ = 1;
  Part pressed_ = Part::None;
  bool over_ = false;   // the pointer is over the pressed part
  int grabOffset_ = 0;  // where in the thumb it was taken
};
