// The program's main window on the headless backend, with a fake system and
// a fake screen, for tests of the window's handlers and of whole runs. No real
// waiting: the fake's clock moves only when the worker sleeps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "click_worker.h"
#include "fake_system.h"
#include "headless_ui.h"
#include "main_form.h"
#include "run_parameters.h"
#include "thread.h"

constexpr unsigned kF2 = 113;
constexpr unsigned kEscape = 27;

// Records what a control shows, each time it changes.
class RecordingWidget : public Widget {
 public:
  explicit RecordingWidget(TControl& control) : control_(control) {}
  void Changed(Aspect aspect) override {
    if (aspect == Aspect::Text)
      texts.push_back(control_.Caption());
    if (aspect == Aspect::Enabled)
      enabled.push_back(control_.Enabled());
    if (onChange)
      onChange(aspect);
  }
  std::vector<std::string> texts;
  std::vector<bool> enabled;
  std::function<void(Aspect)> onChange;

 private:
  TControl& control_;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    application.Initialize();
    application.SetTitle(kApplicationTitle);
    application.CreateForm(Form1);
    form = Form1;
  }

  ~AppTest() override {
    // A test that leaves a run going ends it as closing the window would.
    if (MyThread != nullptr) {
      MyThread->Terminate();
      headless::PumpUntil([] { return MyThread == nullptr; });
    }
    TThread::WaitForAllEnded();
  }

  // Watches a control's changes from now on.
  RecordingWidget& Record(TControl& control) {
    auto widget = std::make_unique<RecordingWidget>(control);
    RecordingWidget& recorder = *widget;
    control.AttachWidget(std::move(widget));
    return recorder;
  }

  // The user types `text` into an edit.
  static void Type(TbsSkinEdit& edit, const std::string& text) { edit.UserEdit(text); }

  // A mouse click on "GO !": the press, then the click.
  void ClickGo() {
    form->Button1->UserMouseDown(TMouseButton::mbLeft, 0, 5, 5);
    form->Button1->UserClick();
  }

  // The user presses a key; it reaches the program through its message loop.
  bool Press(unsigned vk) {
    const bool taken = fake.Press(0, vk);
    application.ProcessMessages();
    return taken;
  }

  // Handles messages until the active run has ended and its worker is gone.
  void FinishActiveRun() {
    ASSERT_TRUE(headless::PumpUntil([] { return MyThread == nullptr; })) << "the run never ended";
    TThread::WaitForAllEnded();
  }

  bool F2Held() const { return fake.Holder(0, kF2) != 0; }
  bool EscapeHeld() const { return fake.Holder(0, kEscape) != 0; }

  FakeSystem fake;
  headless::FakeScreen screen;
  TApplication application;
  TForm1* form = nullptr;
};
