// "Generate random delays": a new list of delays drawn from a range.
#include "main_form.h"
#include "random.h"
#include "sysutils.h"

namespace {
constexpr std::int32_t kMaxGenerated = 10000;
}

void TForm1::bsSkinButton1Click(TComponent* /*Sender*/) {
  const std::int32_t lower = StrToIntDef(minInterval->Text(), 100);
  const std::int32_t upper = StrToIntDef(maxInterval->Text(), 1000);
  if (upper < lower) {
    bsSkinMessage1->MessageDlg("Invalid range !", TMsgDlgType::mtError, mbOK, 0);
    return;
  }
  std::int32_t count = StrToIntDef(maxIntervals->Text(), 10);
  if (count > kMaxGenerated)
    count = kMaxGenerated;

  memoIntervals->Lines().Clear();
  // 64-bit range: two bounds far apart (the whole 32-bit range) still give a
  // value within them.
  const std::int64_t range = static_cast<std::int64_t>(upper) - lower + 1;
  std::string text;
  for (std::int32_t n = 0; n < count; ++n) {
    text += IntToStr(lower + Random(range)) + "\r\n";
  }
  memoIntervals->SetText(text);
}
