/*
 * Turns a button's custom-draw notification into a call of the caller's paint function, and
 * supplies the current skin's face brush as a message result.
 */
#include "button_notifications.h"

#include "skin.h"

bool AnswerCustomDraw(LPARAM lParam, LRESULT& result, const std::function<void()>& paint) {
  auto* custom = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
  if (custom->hdr.code != NM_CUSTOMDRAW)
    return false;
  result = CDRF_DODEFAULT;
  if (custom->dwDrawStage == CDDS_PREERASE || custom->dwDrawStage == CDDS_PREPAINT) {
    paint();
    result = CDRF_SKIPDEFAULT;
  }
  return true;
}

LRESULT FaceBrush() {
  return reinterpret_cast<LRESULT>(BrushOf(CurrentSkin().face));
}
