/*
 * Asks the system for one key combination and turns its hotkey message into a call of the
 * component's handler. The constructor hooks the hidden window's message handler, and registration
 * waits for Loaded or a property write. FRegistered records whether the combination is held, and
 * both RegisterKey and UnregisterKey rely on it to do nothing when there is nothing to do. While
 * designing there is no window, so the setters just store their values.
 */
#include "qethHotKey.h"

#include <string>

#include "layout.h"
#include "os.h"

namespace {

// Every component has a window of its own, so one id is enough.
constexpr int HotKeyId = 0;

// For 0x6041 the bits 0x2000 and 0x4000 are set, giving MOD_SHIFT and MOD_CONTROL; VirtualKeyOf
// gives 0x41 for the same value.
unsigned ModifiersOf(TShortCut key) {
  unsigned modifiers = 0;
  if (key & scShift)
    modifiers |= os::MOD_SHIFT;
  if (key & scCtrl)
    modifiers |= os::MOD_CONTROL;
  if (key & scAlt)
    modifiers |= os::MOD_ALT;
  return modifiers;
}

// The key code without the modifier bits; the system takes only its low byte.
unsigned VirtualKeyOf(TShortCut key) {
  return (key & 0x1FFFu) & 0xFFu;
}

TqethHotKey& AsHotKey(TComponent& component) {
  return static_cast<TqethHotKey&>(component);
}

}  // namespace

TqethHotKey::TqethHotKey(TComponent* AOwner) : TComponent(AOwner) {
  if (Designing())
    return;
  FHotKeyWindow.reset(TWinControl::CreateParented(os::Sys().GetDesktopWindow()));
  PreviousWindowProc = FHotKeyWindow->WindowProc;
  FHotKeyWindow->WindowProc = [this](TMessage& Message) { HotKeyWndProc(Message); };
}

TqethHotKey::~TqethHotKey() {
  if (FHotKeyWindow) {
    // Needs the window's handle, so it comes before the window is freed.
    UnregisterKey();
    // What destroying the window sends must not reach a half-destroyed us.
    FHotKeyWindow->WindowProc = PreviousWindowProc;
    FHotKeyWindow.reset();
  }
}

void TqethHotKey::Loaded() {
  TComponent::Loaded();
  // Enabled starts as true, so a layout that never writes it still gets its key registered here.
  if (FEnabled && !Designing())
    RegisterKey();
}

void TqethHotKey::HotKeyWndProc(TMessage& Message) {
  if (Message.Msg == os::WM_HOTKEY && FOnHotKey) {
    // A copy, so that a handler that replaces the handler stays alive.
    const TNotifyEvent handler = FOnHotKey;
    handler(this);
  }
  // Reads a member after the handler has run, so the handler must not free this component.
  PreviousWindowProc(Message);
}

void TqethHotKey::RegisterKey() {
  if (FRegistered)
    return;
  const os::WindowHandle window = FHotKeyWindow->Handle();
  // A refusal leaves FRegistered false, so the next call tries again.
  FRegistered = os::Sys().RegisterHotKey(window, HotKeyId, ModifiersOf(FKey), VirtualKeyOf(FKey));
}

void TqethHotKey::UnregisterKey() {
  if (!FRegistered)
    return;
  os::Sys().UnregisterHotKey(FHotKeyWindow->Handle(), HotKeyId);
  FRegistered = false;
}

void TqethHotKey::SetEnabled(bool Value) {
  FEnabled = Value;
  if (!FHotKeyWindow)
    return;
  if (Value) {
    RegisterKey();
  } else {
    UnregisterKey();
  }
}

void TqethHotKey::SetKey(TShortCut Value) {
  if (Value == FKey)
    return;
  FKey = Value;
  if (Designing())
    return;
  // RegisterKey returns at once while a key is held, so the old one must go first.
  UnregisterKey();
  if (FEnabled)
    RegisterKey();
}

void RegisterQethHotKeyClass() {
  ComponentClass hotKeyClass;
  hotKeyClass.name = "TqethHotKey";
  hotKeyClass.create = [](TComponent* owner) -> TComponent* { return new TqethHotKey(owner); };
  hotKeyClass.properties["Enabled"] = [](TComponent& component, const LayoutValue& value,
                                         const LayoutBindings&) {
    AsHotKey(component).SetEnabled(value.AsBool());
  };
  hotKeyClass.properties["Key"] = [](TComponent& component, const LayoutValue& value,
                                     const LayoutBindings&) {
    const int key = value.AsInt();
    // Checked before the cast to 16 bits, where 65537 would silently become 1.
    if (key < 0 || key > 0xFFFF) {
      throw ELayoutError("the number " + std::to_string(key) + " is not a shortcut (0 to 65535)");
    }
    AsHotKey(component).SetKey(static_cast<TShortCut>(key));
  };
  hotKeyClass.properties["OnHotKey"] = [](TComponent& component, const LayoutValue& value,
                                          const LayoutBindings& bindings) {
    AsHotKey(component).SetOnHotKey(NotifyHandler(value, bindings));
  };
  RegisterComponentClass(hotKeyClass);
}
