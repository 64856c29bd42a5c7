// A control with a system window of its own: the window is made on the first
// request for its handle, and every message of it goes through a replaceable
// message handler.
#pragma once

#include <functional>

#include "component.h"
#include "os.h"

using TMessage = os::TMessage;
using TWndMethod = std::function<void(TMessage&)>;

class TWinControl : public TComponent, private os::WindowReceiver {
 public:
  explicit TWinControl(TComponent* owner);
  // A control with no owner whose system window will be made as a child of
  // (for a top-level window: owned by) `parentWindow`.
  static TWinControl* CreateParented(os::WindowHandle parentWindow);
  // Destroys the system window if one was made.
  ~TWinControl() override;

  // Makes the system window the first time; the same handle afterwards.
  // Raises EOSError when the system cannot make it.
  os::WindowHandle Handle();
  bool HandleAllocated() const { return handle_ != 0; }

  // Every message of the window is handed to this; it starts as WndProc.
  TWndMethod WindowProc;

  // The control's own handling: the system's default.
  virtual void WndProc(TMessage& message);

 private:
  void ReceiveMessage(os::WindowHandle window, TMessage& message) override;

  os::WindowHandle parentWindow_ = 0;
  os::WindowHandle handle_ = 0;
};
