// Failures of the system, reported with the error code it gave.
#pragma once

#include <string>

// Raises EOSError for `what` with GetLastError(); call it right after the
// failing call, before anything else can change the code.
[[noreturn]] void ThrowLastError(const std::string& what);
