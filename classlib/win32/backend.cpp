// The win32 backend's start, its layout resources and its forms.
#include "backend.h"

#include <memory>

#include "application_window.h"
#include "dpi.h"
#include "form_widget.h"
#include "sysutils.h"
#include "text.h"
#include "thread.h"
#include "win32.h"

namespace backend {

void Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  InitDpi();
  // The calling thread becomes the UI thread before the window exists, since workers' synchronous
  // calls are run there and wake it through that window.
  SetMainThread();
  MakeApplicationWindow();
}

std::string LayoutResource(const std::string& name) {
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(program, Widen(name).c_str(), RT_RCDATA);
  HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  // A failure at any of the three steps arrives here as null. The length comes from
  // SizeofResource, as the data need not end in a zero.
  if (data == nullptr)
    throw Exception("Resource " + name + " not found");
  return std::string(static_cast<const char*>(data), SizeofResource(program, found));
}

void SetApplicationTitle(const std::string& title) {
  SetApplicationWindowTitle(Widen(title));
}

void ShowForm(TForm& form) {
  auto* widget = dynamic_cast<FormWidget*>(form.GetWidget());
  // The first show builds the widget and later ones reuse it. The form owns it before its controls
  // are made, so the plain pointer is taken ahead of the move.
  if (widget == nullptr) {
    auto made = std::make_unique<FormWidget>(form, ApplicationWindowHandle());
    widget = made.get();
    form.AttachWidget(std::move(made));
    widget->CreateControls();
  }
  ShowApplicationWindow();
  widget->Show();
}

}  // namespace backend
