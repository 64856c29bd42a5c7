// Showing and hiding the pause settings, and the count in the delay list's
// caption.
#include "main_form.h"
#include "sysutils.h"

void TForm1::PCheck1Click(TComponent* /*Sender*/) {
  edit2->SetEnabled(PCheck1->Checked());
  edit3->SetVisible(edit2->Enabled());
  autostopBox->SetVisible(edit2->Enabled());
  RandomIntervalsBox->SetVisible(autostopBox->Visible() && autostopBox->ItemIndex() == 1);
}

void TForm1::autostopBoxClick(TComponent* /*Sender*/) {
  RandomIntervalsBox->SetVisible(autostopBox->ItemIndex() == 1);
}

void TForm1::memoIntervalsChange(TComponent* /*Sender*/) {
  RandomIntervalsBox->SetCaption(
      Format("Random delays (%d in list) [miliseconds]", {memoIntervals->Lines().Count()}));
}
