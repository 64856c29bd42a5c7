// What the portable class library asks of its backend (win32/ or headless/).
// Only the class library includes this.
#pragma once

#include <string>

class TForm;

namespace backend {

// Once, from TApplication::Initialize.
void Initialize();

// The text of a layout resource (RCDATA in the program file).
std::string LayoutResource(const std::string& name);

void SetApplicationTitle(const std::string& title);

// Makes the form's widgets (and its controls') on first show, then shows it.
void ShowForm(TForm& form);

// Handles the messages that wait for the UI thread, the synchronous calls
// included; with `wait`, first waits until there is one.
void PumpMessages(bool wait);

// A modal box of the error type with one OK button, owned by `owner`; the
// UI thread goes on handling its messages while it is open.
void ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption);

// The application's default error display.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace backend
