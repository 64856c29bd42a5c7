// TPanel: a plain child window of our own class, the parent of its
// controls, with its bevel in the skin's face colours.
#include "painting.h"
#include "skin.h"
#include "widgets.h"
#include "window.h"

namespace {

constexpr const wchar_t* kClassName = L"TPanel";

class PanelWidget final : public ControlWidget, public NativeParent {
 public:
  explicit PanelWidget(TPanel& panel) : ControlWidget(panel), panel_(panel) {
    // Registration comes before Create, which names this class and so needs it to exist.
    Window::RegisterWindowClass(kClassName, 0, LoadCursorW(nullptr, IDC_ARROW));
    Native native;
    native.className = kClassName;
    // Keeps the background fill out of the child controls' areas; without it every erase would
    // paint over them.
    native.style = WS_CLIPCHILDREN;
    Create(native);
  }

  HWND ChildParent() const override { return Handle(); }

  // Adds no stop for the panel itself: it hands over to its children, and skips them all when its
  // own window is not usable.
  void CollectTabStops(std::vector<TabStop>& stops) override {
    if (Usable(Handle()))
      CollectChildTabStops(panel_, stops);
  }

 protected:
  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT forwarded = 0;
    if (ForwardNotification(message, wParam, lParam, forwarded))
      return forwarded;
    switch (message) {
      case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
      case WM_PAINT:
        // The erase has already drawn everything, so the paint only has to be validated; a region
        // left invalid would bring WM_PAINT again and again.
        ValidateOnly(Handle());
        return 0;
      default:
        return ControlWidget::Subclassed(message, wParam, lParam);
    }
  }

 private:
  void PaintBackground(HDC dc) {
    const Skin& skin = CurrentSkin();
    RECT client;
    GetClientRect(Handle(), &client);
    Fill(dc, client, skin.face);
    if (panel_.BevelOuter == TPanel::TBevel::bvNone)
      return;
    // Every style other than bvNone and bvRaised is drawn as sunken, with light and shadow
    // swapped.
    const bool raised = panel_.BevelOuter == TPanel::TBevel::bvRaised;
    const COLORREF light = Blend(skin.face, RGB(0xFF, 0xFF, 0xFF), 0.65);
    const COLORREF shadow = Blend(skin.face, RGB(0, 0, 0), 0.28);
    const COLORREF topLeft = raised ? light : shadow;
    const COLORREF bottomRight = raised ? shadow : light;
    Fill(dc, RECT{0, 0, client.right, 1}, topLeft);
    Fill(dc, RECT{0, 0, 1, client.bottom}, topLeft);
    // Drawn after the top and left edges, so these lines own the shared corners: in a 100 x 40
    // client, pixels (99, 0) and (0, 39) get the bottom-right colour.
    Fill(dc, RECT{0, client.bottom - 1, client.right, client.bottom}, bottomRight);
    Fill(dc, RECT{client.right - 1, 0, client.right, client.bottom}, bottomRight);
  }

  TPanel& panel_;
};

}  // namespace

std::unique_ptr<ControlWidget> MakePanelWidget(TPanel& panel) {
  return std::make_unique<PanelWidget>(panel);
}
