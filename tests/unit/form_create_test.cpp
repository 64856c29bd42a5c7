// The freshly loaded main window after FormCreate.
#include "app_fixture.h"

namespace {

// Checks the state the fixture's form is in once it has loaded: which hot key is held, how the
// list and its caption read, and that no run is active.
class FormCreateTest : public AppTest {};

TEST_F(FormCreateTest, TakesF2Only_AndNothingWhileTheLayoutLoads) {
  EXPECT_EQ(fake.Trace({"RegisterHotKey"}).size(), 1u) << "only FormCreate registers";
  EXPECT_TRUE(F2Held());
  EXPECT_FALSE(EscapeHeld());
  EXPECT_FALSE(form->qethHotKey1->Enabled());
  EXPECT_TRUE(form->qethHotKey2->Enabled());
  // The single window belongs to F2, which had to make one to register its key.
  EXPECT_EQ(fake.WindowCount(), 1) << "the Escape component made no window yet";
}

TEST_F(FormCreateTest, TrimsTheListOnce_AndTheCaptionCountsIt) {
  EXPECT_EQ(form->memoIntervals->Text(), "100\r\n200\r\n400\r\n500\r\n760\r\n2500\r\n16000");
  // Seven lines without a trailing break count as 7.
  EXPECT_EQ(form->RandomIntervalsBox->Caption(), "Random delays (7 in list) [miliseconds]");
  // Loading stored "Random delays"; the one change event rewrote it once.
  EXPECT_EQ(form->RandomIntervalsBox->TextVersion(), 2u);
}

TEST_F(FormCreateTest, SeedsTheGeneratorFromTheCounter_AndClearsTheMark) {
  EXPECT_GE(fake.CountCalls("QueryPerformanceCounter"), 1);
  EXPECT_FALSE(hotKeyStart);
  EXPECT_EQ(MyThread, nullptr);
}

}  // namespace
