#include "system_menu.h"

// Builds the menu afresh on each call, so its items match `rolledUp`, shows it and destroys it
// once the user has chosen or cancelled.
UINT TrackSystemMenu(HWND window, POINT where, bool rolledUp) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr)
    return 0;
  AppendMenuW(menu, MF_STRING | (rolledUp ? 0 : MF_GRAYED), SC_RESTORE, L"&Restore");
  AppendMenuW(menu, MF_STRING, SC_MOVE, L"&Move");
  AppendMenuW(menu, MF_STRING, SC_MINIMIZE, L"Mi&nimize");
  AppendMenuW(menu, MF_STRING | (rolledUp ? MF_CHECKED : 0), kRollUpCommand, L"R&oll up");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, SC_CLOSE, L"&Close\tAlt+F4");
  SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  // The menu closes when the user clicks elsewhere only if its owner is the
  // foreground window.
  SetForegroundWindow(window);
  // TPM_RETURNCMD makes the call return the chosen item's identifier, 0 on cancel; no command
  // message is sent, so the caller must carry it out.
  const UINT command = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY, where.x,
      where.y, 0, window, nullptr));
  DestroyMenu(menu);
  return command;
}
