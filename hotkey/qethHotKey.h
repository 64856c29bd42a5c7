// A non-visual component that holds one key combination for the whole system
// while it is enabled and raises OnHotKey each time the combination is
// pressed, whichever application is active. It receives the system's hotkey
// message on a hidden window of its own, whose message handler it hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "component.h"
#include "wincontrol.h"

// A key code in the low 13 bits plus the modifier bits below.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

class TqethHotKey : public TComponent {
 public:
  // Makes the hidden window (unless designing) but registers nothing.
  explicit TqethHotKey(TComponent* AOwner);
  // Gives the combination back, then frees the hidden window.
  ~TqethHotKey() override;

  void Loaded() override;

  bool Enabled() const { return FEnabled; }
  // True registers Key unless it is held already; false gives it back. A
  // refusal by the system is silent, and writing true again asks again.
  void SetEnabled(bool Value);
  TShortCut Key() const { return FKey; }
  void SetKey(TShortCut Value);
  // Raised on the thread that owns the hidden window (the UI thread) for each
  // press. The handler may write Enabled and Key of any instance but must not
  // free the one that raised it.
  const TNotifyEvent& OnHotKey() const { return FOnHotKey; }
  void SetOnHotKey(TNotifyEvent Value) { FOnHotKey = std::move(Value); }

  bool Registered() const { return FRegistered; }
  // Null while designing.
  TWinControl* HotKeyWindow() const { return FHotKeyWindow.get(); }

 private:
  void HotKeyWndProc(TMessage& Message);
  void RegisterKey();
  void UnregisterKey();

  bool FEnabled = true;
  bool FRegistered = false;
  TWndMethod PreviousWindowProc;
  TShortCut FKey = 0;
  TNotifyEvent FOnHotKey;
  std::unique_ptr<TWinControl> FHotKeyWindow;
};

// Makes TqethHotKey known to the layout loader, with its stored properties
// Enabled, Key and OnHotKey.
void RegisterQethHotKeyClass();
