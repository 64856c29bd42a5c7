// Message boxes: the system's, whose modal loop goes on dispatching the UI
// thread's posted messages, so the workers' synchronous calls (through the
// application window) and the hotkeys keep working while a box is open.
#include "message_boxes.h"

#include "application.h"
#include "application_window.h"
#include "backend.h"
#include "form_widget.h"
#include "text.h"
#include "win32.h"

namespace {

int openBoxes = 0;

HWND OwnerFor(const TForm* form) {
  if (form != nullptr) {
    auto* widget = dynamic_cast<FormWidget*>(form->GetWidget());
    if (widget != nullptr && IsWindowVisible(widget->Handle()))
      return widget->Handle();
  }
  return ApplicationWindowHandle();
}

void ShowError(HWND owner, const std::string& text, const std::string& caption) {
  ++openBoxes;
  MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(),
              MB_OK | MB_ICONERROR | MB_APPLMODAL);
  --openBoxes;
}

}  // namespace

void EndOpenMessageBoxes() {
  if (openBoxes > 0)
    PostQuitMessage(0);
}

namespace backend {

void ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption) {
  ShowError(OwnerFor(owner), text, caption);
}

void ShowErrorBox(const std::string& title, const std::string& text) {
  const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
  ShowError(OwnerFor(main), text, title.empty() ? "Error" : title);
}

}  // namespace backend
