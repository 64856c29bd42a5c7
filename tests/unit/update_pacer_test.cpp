/*
 * Feeds an UpdatePacer made-up clock readings, so nothing here really waits. Changed takes no
 * time; TimeUntilDue returns the remaining wait, or no value when nothing is pending, and a
 * successful TakeDue uses up the change and starts a new period.
 */
#include "update_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kPeriod = 16000;

TEST(UpdatePacer, ShowsAChangeAfterAQuietSpellAtOnce) {
  UpdatePacer pacer(kPeriod);
  pacer.Changed();
  EXPECT_EQ(pacer.TimeUntilDue(1000), 0);
  EXPECT_TRUE(pacer.TakeDue(1000));
  EXPECT_FALSE(pacer.TimeUntilDue(1000).has_value());

  pacer.Changed();
  EXPECT_TRUE(pacer.TakeDue(1000 + kPeriod + 5000)) << "a spell longer than the period";
}

TEST(UpdatePacer, HoldsChangesWithinThePeriodAndShowsThemOnceAtItsEnd) {
  UpdatePacer pacer(kPeriod);
  pacer.Changed();
  ASSERT_TRUE(pacer.TakeDue(0));

  pacer.Changed();
  EXPECT_FALSE(pacer.TakeDue(4000));
  pacer.Changed();
  // The period counts from the last showing at 0, not from the latest change, so 6000 remain at
  // 10000.
  EXPECT_EQ(pacer.TimeUntilDue(10000), kPeriod - 10000);
  EXPECT_FALSE(pacer.TakeDue(kPeriod - 1));
  EXPECT_TRUE(pacer.TimeUntilDue(kPeriod - 1).has_value()) << "held, not lost";

  EXPECT_TRUE(pacer.TakeDue(kPeriod));
  EXPECT_FALSE(pacer.TakeDue(kPeriod)) << "the held changes are shown once";
  EXPECT_FALSE(pacer.TimeUntilDue(kPeriod).has_value());
}

TEST(UpdatePacer, HasNothingDueWhenNothingChanged) {
  UpdatePacer pacer(kPeriod);
  EXPECT_FALSE(pacer.TimeUntilDue(0).has_value());
  EXPECT_FALSE(pacer.TakeDue(0));
}

TEST(UpdatePacer, ShowsAtOnceWhenTheClockWentBack) {
  UpdatePacer pacer(kPeriod);
  pacer.Changed();
  ASSERT_TRUE(pacer.TakeDue(50000));
  pacer.Changed();
  // Counting on from 50000 would hold this change until 66000.
  EXPECT_TRUE(pacer.TakeDue(20000));
}

}  // namespace
