/*
 * Runs a form as a top-level window whose non-client area is measured and drawn by FormFrame.
 * Changes to the form arrive through Changed, and the user's actions through HandleMessage;
 * caption buttons, the system menu and system commands meet in SystemCommand, so each action has
 * one implementation. The members for activation, roll-up and the hot and pressed buttons are the
 * state that Look passes to the painter, so a change to one of them is followed by PaintFrame. The
 * constructor makes the window alone, and CreateControls must follow to fill it.
 */
#include "form_widget.h"

#include <algorithm>
#include <cstdlib>

#include "application_window.h"
#include "dpi.h"
#include "fonts.h"
#include "guard.h"
#include "message_boxes.h"
#include "painting.h"
#include "skin.h"
#include "system_menu.h"
#include "text.h"
#include "widgets.h"

namespace {

constexpr const wchar_t* kClassName = L"TForm";

// The forms whose windows exist, for FromWindow to search. The pointers are not owned: the
// constructor adds each form and the destructor takes it out. The list is made on first use, so it
// does not depend on the order in which statics are initialized.
std::vector<FormWidget*>& Forms() {
  static std::vector<FormWidget*> forms;
  return forms;
}

// The fallback stands in for a missing skin form or a missing key; a key that is present with an
// empty value yields that empty value.
std::string Setting(const TbsBusinessSkinForm* skinForm, const char* key, const char* fallback) {
  if (skinForm == nullptr)
    return fallback;
  auto found = skinForm->LookSettings.find(key);
  return found != skinForm->LookSettings.end() ? found->second : fallback;
}

// The caption's font as the skin frame names it: Arial 14 bold by default.
HFONT CaptionFontOf(const TbsBusinessSkinForm* skinForm) {
  TFont font;
  font.Name = Setting(skinForm, "CaptionFont.Name", "Arial");
  // Text that is no number comes out of atoi as 0, which the next check turns into 14.
  font.Height = std::atoi(Setting(skinForm, "CaptionFont.Height", "14").c_str());
  if (font.Height == 0)
    font.Height = 14;
  // Searches for the name within the set, so "[fsBold,fsItalic]" is bold too; other styles in it
  // are ignored.
  font.Bold =
      Setting(skinForm, "CaptionFont.Style", "[fsBold]").find("fsBold") != std::string::npos;
  return FontOf(font);
}

// Without a skin form the frame gets a system menu and a minimize button but no roll-up. The
// settings are read once, when the widget is constructed.
FormFrame FrameOf(const TForm& form) {
  const TbsBusinessSkinForm* skinForm = form.SkinForm();
  const bool systemMenu = skinForm == nullptr || skinForm->SystemMenuButton;
  const bool minimize = skinForm == nullptr || skinForm->MinimizeButton;
  const bool rollUp = skinForm != nullptr && skinForm->RollUpButton;
  return FormFrame(systemMenu, minimize, rollUp, CaptionFontOf(skinForm));
}

// Makes the widgets of `parent`'s children and theirs, and stacks them: a
// windowed control made later lies above one made earlier, and labels lie
// beneath every windowed control.
void CreateChildWidgets(TControl& parent, std::vector<ControlWidget*>& made) {
  for (TControl* child : parent.Controls()) {
    std::unique_ptr<ControlWidget> widget = MakeWidget(*child);
    // A child without a widget is passed over together with everything inside it.
    if (!widget)
      continue;
    made.push_back(widget.get());
    // The child owns its widget from here on, and the pointer in `made` is borrowed. Attaching
    // comes before the recursion so that the child already has its widget when its own children's
    // are made.
    child->AttachWidget(std::move(widget));
    CreateChildWidgets(*child, made);
  }
  for (TControl* child : parent.Controls()) {
    ControlWidget* widget = WidgetOf(child);
    if (widget == nullptr)
      continue;
    const bool label = dynamic_cast<TLabel*>(child) != nullptr;
    // Each windowed control goes on top of those before it, and each label below everything so
    // far: A, label L, B end up as B, A, L from the top down.
    SetWindowPos(widget->Handle(), label ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// The point of a mouse message's lParam.
POINT PointOf(LPARAM lParam) {
  // The casts to short keep the sign, since monitors left of or above the primary one have
  // negative coordinates: a low word of 0xFFF6 is -10, not 65526.
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

FormWidget::FormWidget(TForm& form, HWND owner) : form_(form), frame_(FrameOf(form)) {
  // Comes before WindowSize, because the border and caption height are read from the current skin.
  LoadSkin(form.Skin());
  RegisterWindowClass(kClassName, 0, LoadCursorW(nullptr, IDC_ARROW));
  const SIZE size = WindowSize();
  CreateArgs args;
  args.className = kClassName;
  args.text = Widen(form.Caption());
  args.style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
  args.exStyle = form.ToolWindow ? WS_EX_TOOLWINDOW : 0;
  args.x = Scale(form.Left());
  args.y = Scale(form.Top());
  args.width = size.cx;
  args.height = size.cy;
  args.parent = owner;
  Create(args);
  // Added after Create, so FromWindow does not find the form while its window is still being made.
  Forms().push_back(this);
}

FormWidget::~FormWidget() {
  auto& forms = Forms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

FormWidget* FormWidget::FromWindow(HWND window) {
  for (FormWidget* form : Forms()) {
    if (form->Handle() == window)
      return form;
  }
  return nullptr;
}

void FormWidget::CreateControls() {
  std::vector<ControlWidget*> made;
  CreateChildWidgets(form_, made);
  // A second pass, because a widget may depend on windows made after its own: a radio group fits
  // its items' text around controls lying over them.
  for (ControlWidget* widget : made)
    widget->AllCreated();
}

SIZE FormWidget::ClientSize() const {
  return SIZE{Scale(form_.ClientWidth()), Scale(form_.ClientHeight())};
}

// The size the form should have, unlike CurrentWindowSize, which asks the window. Rolled up, it
// keeps its width and loses the client height: a border of 4 and a caption of 20 leave 28, for
// which ClientIn gives a client area of no height.
SIZE FormWidget::WindowSize() const {
  SIZE size = frame_.WindowSize(ClientSize());
  if (rolledUp_)
    size.cy = 2 * frame_.Border() + frame_.CaptionHeight();
  return size;
}

POINT FormWidget::ToWindow(POINT screen) const {
  RECT window;
  GetWindowRect(Handle(), &window);
  return POINT{screen.x - window.left, screen.y - window.top};
}

CaptionPart FormWidget::PartAt(POINT screen) const {
  return frame_.PartAt(ToWindow(screen), CurrentWindowSize());
}

void FormWidget::Changed(Aspect aspect) {
  switch (aspect) {
    case Aspect::Text:
      // ShowText does the actual work, setting the window's text and repainting the caption strip.
      DeferText(*this);
      break;
    case Aspect::Visible:
      if (form_.Visible()) {
        Show();
      } else {
        Hide();
      }
      break;
    case Aspect::Enabled:
      EnableWindow(Handle(), form_.Enabled());
      break;
    case Aspect::Bounds: {
      // WindowSize takes the roll-up into account, so moving or resizing a rolled-up form does not
      // open it.
      const SIZE size = WindowSize();
      SetWindowPos(Handle(), nullptr, Scale(form_.Left()), Scale(form_.Top()), size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    default:
      break;
  }
}

void FormWidget::ShowText() {
  SetWindowTextW(Handle(), Widen(form_.Caption()).c_str());
  PaintFrame(true);
}

void FormWidget::Show() {
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  RestoreFocus();
}

void FormWidget::Hide() {
  // Must come before hiding, which takes the focus away from the window's controls.
  RememberFocus();
  ShowWindow(Handle(), SW_HIDE);
}

SIZE FormWidget::CurrentWindowSize() const {
  RECT bounds;
  GetWindowRect(Handle(), &bounds);
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

FrameLook FormWidget::Look() const {
  FrameLook look;
  look.active = active_;
  look.rolledUp = rolledUp_;
  look.hot = hot_;
  look.pressed = pressed_;
  look.caption = Widen(form_.Caption());
  return look;
}

// The whole frame, or after a new caption (before every click of a run) the
// caption's strip alone.
void FormWidget::PaintFrame(bool captionOnly) {
  HWND window = Handle();
  // GetWindowDC takes a null window to mean the whole screen, so without this check the frame
  // would be painted there.
  if (window == nullptr)
    return;
  HDC dc = GetWindowDC(window);
  if (dc == nullptr)
    return;
  const SIZE size = CurrentWindowSize();
  const RECT client = frame_.ClientIn(RECT{0, 0, size.cx, size.cy});
  // Keeps the client area out of the painting, since the frame's fill covers the whole window and
  // would wipe over the controls.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  const RECT area = captionOnly ? frame_.CaptionTextRect(size) : RECT{0, 0, size.cx, size.cy};
  {
    // The inner block ends the buffer's life before ReleaseDC gives up the device context it was
    // made on.
    BufferedPaint buffer(dc, area);
    if (captionOnly) {
      frame_.PaintCaption(buffer.Dc(), size, Look());
    } else {
      frame_.Paint(buffer.Dc(), size, Look());
    }
  }
  ReleaseDC(window, dc);
}

void FormWidget::SetHot(CaptionPart part) {
  // Mouse moves call this constantly; the frame is repainted only when the hot button really
  // changes.
  if (hot_ == part)
    return;
  hot_ = part;
  PaintFrame();
}

POINT FormWidget::SystemMenuPlace() const {
  RECT window;
  GetWindowRect(Handle(), &window);
  RECT button = frame_.ButtonRect(CaptionPart::SystemMenu, CurrentWindowSize());
  // Without the button its rectangle is empty at the origin, and the menu would open at the
  // window's top left corner. An edge of no width at the left of the caption bar puts it under the
  // bar instead.
  if (!frame_.Has(CaptionPart::SystemMenu)) {
    button = RECT{frame_.Border(), frame_.Border(), frame_.Border(),
                  frame_.Border() + frame_.CaptionHeight()};
  }
  return POINT{window.left + button.left, window.top + button.bottom};
}

void FormWidget::OpenSystemMenu(POINT where) {
  const UINT command = TrackSystemMenu(Handle(), where, rolledUp_);
  // Posted, so that the command runs once the menu's own loop has ended.
  if (command != 0)
    PostMessageW(Handle(), WM_SYSCOMMAND, command, 0);
}

// Runs on release. None means the button was let go elsewhere, and the system menu needs nothing
// here because it opens on the press.
void FormWidget::Execute(CaptionPart part) {
  switch (part) {
    case CaptionPart::Minimize:
      SystemCommand(SC_MINIMIZE);
      break;
    case CaptionPart::RollUp:
      SystemCommand(kRollUpCommand);
      break;
    case CaptionPart::Close:
      SystemCommand(SC_CLOSE);
      break;
    case CaptionPart::SystemMenu:
    case CaptionPart::None:
      break;
  }
}

// Handles a system command of ours; false for those the system carries out.
bool FormWidget::SystemCommand(UINT command) {
  // Windows uses the low four bits of the command itself, so 0xF063 has to count as SC_CLOSE,
  // 0xF060. The roll-up command must have those bits clear to be recognized.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      Close();
      return true;
    case SC_MINIMIZE:
      Minimize();
      return true;
    case SC_RESTORE:
      // Restoring undoes both states: it unrolls the form and brings back the application window
      // if that is minimized.
      if (rolledUp_)
        SetRolledUp(false);
      if (IsIconic(ApplicationWindowHandle()))
        ShowWindow(ApplicationWindowHandle(), SW_RESTORE);
      return true;
    case kRollUpCommand:
      SetRolledUp(!rolledUp_);
      return true;
    case SC_MAXIMIZE:
    case SC_SIZE:
      return true;  // a fixed-size window
    default:
      return false;
  }
}

void FormWidget::Close() {
  Guarded([this] { form_.Close(); });
  // A box open over the window would hold the program up until the user
  // closed it; the program ends now.
  if (form_.Closed())
    EndOpenMessageBoxes();
}

void FormWidget::Minimize() {
  // The application window carries the taskbar button: minimizing it hides
  // the window it owns, and restoring it shows the window again.
  RememberFocus();
  ShowWindow(ApplicationWindowHandle(), SW_MINIMIZE);
}

// The order matters: the focus is noted while a control still has it, and the flag is set before
// WindowSize and RestoreFocus, which both read it. RestoreFocus then gives the focus to the form
// itself when rolled up, or back to the remembered control when opened.
void FormWidget::SetRolledUp(bool rolledUp) {
  if (rolledUp_ == rolledUp)
    return;
  if (rolledUp)
    RememberFocus();
  rolledUp_ = rolledUp;
  const SIZE size = WindowSize();
  SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  RestoreFocus();
  PaintFrame();
}

LRESULT FormWidget::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT forwarded = 0;
  // Notifications from child controls go to their own widgets first; what is left concerns the
  // form.
  if (ForwardNotification(message, wParam, lParam, forwarded))
    return forwarded;
  switch (message) {
    case WM_NCCALCSIZE: {
      // Depending on wParam, lParam points to a RECT or to an NCCALCSIZE_PARAMS, which begins with
      // one, so the same cast serves both.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      *rect = frame_.ClientIn(*rect);
      return 0;
    }
    case WM_NCPAINT:
      PaintFrame();
      return 0;
    case WM_NCACTIVATE:
      active_ = wParam != FALSE;
      PaintFrame();
      // Not passed on to the default handling, which would draw the system's own caption over the
      // skin. TRUE lets the activation change go ahead.
      return TRUE;
    case WM_NCHITTEST:
      return frame_.HitTest(ToWindow(PointOf(lParam)), CurrentWindowSize());
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      const CaptionPart part = PartAt(PointOf(lParam));
      if (part == CaptionPart::SystemMenu) {
        // The button is drawn pressed for as long as the menu is open, because OpenSystemMenu
        // returns only once it has closed.
        pressed_ = hot_ = part;
        PaintFrame();
        OpenSystemMenu(SystemMenuPlace());
        pressed_ = hot_ = CaptionPart::None;
        PaintFrame();
        return 0;
      }
      if (part != CaptionPart::None) {
        pressed_ = hot_ = part;
        trackingButton_ = true;
        // With the capture, moves and the release arrive as WM_MOUSEMOVE and WM_LBUTTONUP even
        // outside the window. A second quick press comes as a double click and is treated the same
        // way.
        SetCapture(Handle());
        PaintFrame();
        return 0;
      }
      // A double click on the caption does nothing: the window has a fixed
      // size.
      if (message == WM_NCLBUTTONDBLCLK)
        return 0;
      break;
    }
    case WM_MOUSEMOVE:
      if (trackingButton_) {
        POINT screen = PointOf(lParam);
        // These coordinates are relative to the client area, unlike those of the non-client
        // messages, and PartAt takes screen coordinates. While a button is held, only that one can
        // become hot.
        ClientToScreen(Handle(), &screen);
        SetHot(PartAt(screen) == pressed_ ? pressed_ : CaptionPart::None);
      } else {
        SetHot(CaptionPart::None);
      }
      return 0;
    case WM_LBUTTONUP:
      if (trackingButton_) {
        // Settled before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so clears both
        // members. Executing comes last, when the capture is already gone.
        const CaptionPart released = hot_ == pressed_ ? pressed_ : CaptionPart::None;
        ReleaseCapture();
        Execute(released);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Also reached when another window takes the capture; the press is then dropped without
      // running its command.
      if (trackingButton_) {
        trackingButton_ = false;
        pressed_ = hot_ = CaptionPart::None;
        PaintFrame();
      }
      return 0;
    case WM_NCMOUSEMOVE: {
      if (!trackingLeave_) {
        // A request for the leave message is good for one leave, so the flag is cleared in
        // WM_NCMOUSELEAVE and the next move over the frame asks again.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      SetHot(PartAt(PointOf(lParam)));
      break;
    }
    case WM_NCMOUSELEAVE:
      trackingLeave_ = false;
      // While a button is held, WM_MOUSEMOVE decides what is hot.
      if (!trackingButton_)
        SetHot(CaptionPart::None);
      return 0;
    case WM_NCRBUTTONDOWN:
      if (wParam == HTCAPTION || wParam == HTSYSMENU)
        return 0;
      break;
    case WM_NCRBUTTONUP:
      if (wParam == HTCAPTION || wParam == HTSYSMENU) {
        OpenSystemMenu(PointOf(lParam));
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      // A child's unhandled context menu message is passed up to its parent, so the window in
      // wParam is compared, and then the place must be on the caption.
      if (reinterpret_cast<HWND>(wParam) == Handle() &&
          SendMessageW(Handle(), WM_NCHITTEST, 0, lParam) == HTCAPTION) {
        OpenSystemMenu(PointOf(lParam));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) {
        // Alt+Space opens the system menu; the window has no menu bar for
        // Alt alone to go to.
        if (lParam == ' ')
          OpenSystemMenu(SystemMenuPlace());
        return 0;
      }
      // Commands it declines, such as moving the window, go on to the default handling.
      if (SystemCommand(static_cast<UINT>(wParam)))
        return 0;
      break;
    case WM_CLOSE:
      Close();
      // The default handling would destroy the window; here the form decides what closing means.
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        RememberFocus();
      } else if (HIWORD(wParam) == 0) {
        RestoreFocus();
      }
      return 0;
    case WM_GETMINMAXINFO:
      // Lowers the least size the system would otherwise hold the window to.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{1, 1};
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(Handle(), &client);
      Fill(reinterpret_cast<HDC>(wParam), client, CurrentSkin().face);
      return 1;
    }
    case WM_PAINT:
      // The form's own surface has nothing beyond its background, but an area left invalid would
      // bring WM_PAINT again and again.
      ValidateOnly(Handle());
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

// Climbs to the control without a parent. The result is null if that one has no widget or its
// widget is not a form's, as for a control not yet placed on a form.
FormWidget* FormWidgetOf(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent() != nullptr)
    top = top->Parent();
  return dynamic_cast<FormWidget*>(top->GetWidget());
}
