// The widget of each kind of control.
#pragma once

#include <memory>

#include "control_widget.h"

// The widget that shows `control`, its window made; null for a control that
// the backend does not show.
std::unique_ptr<ControlWidget> MakeWidget(TControl& control);

std::unique_ptr<ControlWidget> MakeLabelWidget(TLabel& label);
std::unique_ptr<ControlWidget> MakeButtonWidget(TbsSkinButton& button);
std::unique_ptr<ControlWidget> MakeEditWidget(TbsSkinEdit& edit);
std::unique_ptr<ControlWidget> MakeMemoWidget(TbsSkinMemo2& memo);
std::unique_ptr<ControlWidget> MakeScrollBarWidget(TbsSkinScrollBar& bar);
std::unique_ptr<ControlWidget> MakeCheckBoxWidget(TbsSkinCheckRadioBox& box);
std::unique_ptr<ControlWidget> MakeGroupWidget(TbsSkinGroupBox& group);
std::unique_ptr<ControlWidget> MakePanelWidget(TPanel& panel);
