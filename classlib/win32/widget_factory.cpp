#include "widgets.h"

// Picks the widget by the control's run-time type, testing one class after another. The first
// match wins, so a class derived from another one tested here must come before its base, or it
// would get the base's widget.
std::unique_ptr<ControlWidget> MakeWidget(TControl& control) {
  if (auto* label = dynamic_cast<TLabel*>(&control))
    return MakeLabelWidget(*label);
  if (auto* button = dynamic_cast<TbsSkinButton*>(&control))
    return MakeButtonWidget(*button);
  if (auto* edit = dynamic_cast<TbsSkinEdit*>(&control))
    return MakeEditWidget(*edit);
  if (auto* memo = dynamic_cast<TbsSkinMemo2*>(&control))
    return MakeMemoWidget(*memo);
  if (auto* bar = dynamic_cast<TbsSkinScrollBar*>(&control))
    return MakeScrollBarWidget(*bar);
  if (auto* box = dynamic_cast<TbsSkinCheckRadioBox*>(&control))
    return MakeCheckBoxWidget(*box);
  if (auto* group = dynamic_cast<TbsSkinGroupBox*>(&control))
    return MakeGroupWidget(*group);
  if (auto* panel = dynamic_cast<TPanel*>(&control))
    return MakePanelWidget(*panel);
  return nullptr;
}
