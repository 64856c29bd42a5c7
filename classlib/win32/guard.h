// Every place where Windows calls into our code runs the code through here,
// so no C++ exception unwinds through user32: an error goes to the
// application's error display instead.
#pragma once

#include <functional>

// Runs `code`; false when it raised an error (which has been shown).
bool Guarded(const std::function<void()>& code);
