/*
 * Turns the calling thread's last Windows error into an EOSError.
 */
#include "os_error.h"

#include "sysutils.h"
#include "win32.h"

void ThrowLastError(const std::string& what) {
  const DWORD code = GetLastError();
  throw EOSError(what, code);
}
