#include "guard.h"

#include "application.h"

bool Guarded(const std::function<void()>& code) {
  bool finished = false;
  auto run = [&] {
    code();
    finished = true;
  };
  if (Application != nullptr) {
    Application->Guard(run);
    return finished;
  }
  // Before the application object exists or after it has gone there is no
  // error display; the error is dropped rather than crossing user32.
  try {
    run();
  } catch (...) {
  }
  return finished;
}
