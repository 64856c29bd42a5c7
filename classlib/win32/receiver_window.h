// The hidden windows that the os seam makes for a WindowReceiver (the
// hotkey components' windows): every message goes to the receiver.
#pragma once

#include "os.h"
#include "window.h"

class ReceiverWindow final : public Window {
 public:
  // A hidden top-level window owned by `owner`; raises EOSError.
  ReceiverWindow(HWND owner, os::WindowReceiver& receiver);
  ~ReceiverWindow() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  os::WindowReceiver& receiver_;
};
