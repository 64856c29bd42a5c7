// The application object: title, forms, the message loop and the default
// error display.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "component.h"
#include "controls.h"

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Makes a form of class T owned by the application and stores it in `ref`;
  // the first one becomes the main window.
  template <class T>
  void CreateForm(T*& ref) {
    T* form = new T(this);
    ref = form;
    if (mainForm_ == nullptr)
      mainForm_ = form;
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main window and handles messages until it has been closed.
  void Run();
  // Handles the messages that wait, then returns.
  void ProcessMessages();
  // Waits for a message (or a synchronous call) and handles it.
  void HandleMessage();

  // The default error display: a box with the error's text.
  void ShowException(const std::exception& error);
  // Runs `handler`, showing any error that escapes it; used wherever the
  // system calls into the program.
  void Guard(const std::function<void()>& handler);

 private:
  std::string title_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
