// What the headless backend shows instead of windows: a test makes a
// FakeScreen, which records what the program shows, and plays the user.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

class TForm;

namespace headless {

struct MessageBoxShown {
  std::string text;
  std::string caption;
  TForm* owner;
};

class FakeScreen {
 public:
  // Installs this screen as the one the backend shows on; one at a time.
  FakeScreen();
  ~FakeScreen();
  FakeScreen(const FakeScreen&) = delete;
  FakeScreen& operator=(const FakeScreen&) = delete;

  static FakeScreen* Current();

  std::vector<MessageBoxShown> messageBoxes;
  std::vector<std::string> errorBoxes;
  std::string applicationTitle;
  std::set<const TForm*> shownForms;
  // Runs while a message box is open, as the user would act before pressing
  // OK: it may pump messages or press keys.
  std::function<void(const MessageBoxShown&)> whileMessageBoxOpen;
};

// Handles messages until `done` holds; false when `timeoutMs` of real time
// passed first.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

}  // namespace headless
