// The headless backend: no windows; what would be shown is recorded, and the
// message pump runs synchronous calls and the fake system's posted messages.
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "backend.h"
#include "fake_system.h"
#include "headless_ui.h"
#include "sysutils.h"
#include "thread.h"

namespace {

std::mutex wakeMutex;
std::condition_variable wakeSignal;
// Guarded by wakeMutex. The flag keeps a wake that arrives before the wait begins, which the
// condition variable alone would lose.
bool woken = false;

headless::FakeScreen* currentScreen = nullptr;

void Wake() {
  {
    std::lock_guard<std::mutex> lock(wakeMutex);
    woken = true;
  }
  wakeSignal.notify_all();
}

// Both sources get a turn in each pass: DispatchPosted stands left of the ||, so it runs even when
// CheckSynchronize has already handled something.
bool HandleWaiting() {
  bool handled = CheckSynchronize();
  if (FakeSystem* fake = FakeSystem::Current())
    handled = fake->DispatchPosted() || handled;
  return handled;
}

// Until woken or a millisecond has passed: the fake system posts without
// waking us, so it is looked at again that often.
void WaitBriefly() {
  std::unique_lock<std::mutex> lock(wakeMutex);
  wakeSignal.wait_for(lock, std::chrono::milliseconds(1), [] { return woken; });
  woken = false;
}

}  // namespace

namespace backend {

void Initialize() {
  SetMainThread();
  SetWakeMainThread(Wake);
}

std::string LayoutResource(const std::string& name) {
  std::ifstream file(std::string(TAVIMO_RESOURCE_DIR) + "/" + name, std::ios::binary);
  if (!file)
    throw Exception("Resource " + name + " not found");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void SetApplicationTitle(const std::string& title) {
  if (currentScreen != nullptr)
    currentScreen->applicationTitle = title;
}

void ShowForm(TForm& form) {
  if (currentScreen != nullptr)
    currentScreen->shownForms.insert(&form);
}

// With wait set, returns only after something was handled; without it, makes a single pass and
// returns at once.
void PumpMessages(bool wait) {
  while (!HandleWaiting() && wait)
    WaitBriefly();
}

void ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption) {
  if (currentScreen == nullptr)
    return;
  // A local copy, because the action may open another box, and growing messageBoxes could move the
  // stored element.
  headless::MessageBoxShown shown{text, caption, owner};
  currentScreen->messageBoxes.push_back(shown);
  if (currentScreen->whileMessageBoxOpen) {
    // The callback is copied so that it can replace or clear whileMessageBoxOpen while it is
    // running.
    auto action = currentScreen->whileMessageBoxOpen;
    action(shown);
  }
}

void ShowErrorBox(const std::string& title, const std::string& text) {
  (void)title;
  if (currentScreen != nullptr)
    currentScreen->errorBoxes.push_back(text);
}

}  // namespace backend

namespace headless {

FakeScreen::FakeScreen() {
  // Throwing here means the destructor does not run, so the screen installed earlier stays in
  // place.
  if (currentScreen != nullptr)
    throw Exception("A fake screen is installed already");
  currentScreen = this;
}

FakeScreen::~FakeScreen() {
  currentScreen = nullptr;
}

FakeScreen* FakeScreen::Current() {
  return currentScreen;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // timeout of 0. The deadline is looked at only between passes, so a slow handler can overrun it.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    if (!HandleWaiting())
      WaitBriefly();
  }
  return true;
}

}  // namespace headless
