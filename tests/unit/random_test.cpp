#include "random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "fake_system.h"

namespace {

constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;

std::vector<std::int64_t> Draw(int count, std::int64_t range) {
  std::vector<std::int64_t> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(Random(range));
  }
  return values;
}

TEST(Random, StaysWithinRange) {
  RandSeed(1);
  for (std::int64_t range : {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{491},
                             std::int64_t{2147483647}, kTwoTo32 - 1, kTwoTo32}) {
    for (std::int64_t value : Draw(2000, range)) {
      ASSERT_GE(value, 0) << "range " << range;
      ASSERT_LT(value, range) << "range " << range;
    }
  }
}

TEST(Random, ReturnsZero_WhenRangeNotPositive) {
  RandSeed(1);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-1), 0);
  EXPECT_EQ(Random(INT64_MIN), 0);
}

TEST(Random, CoversBothHalves_WhenRangeIsTwoTo32) {
  RandSeed(7);
  const std::vector<std::int64_t> values = Draw(1000, kTwoTo32);
  EXPECT_TRUE(
      std::any_of(values.begin(), values.end(), [](std::int64_t v) { return v < kTwoTo32 / 2; }));
  EXPECT_TRUE(
      std::any_of(values.begin(), values.end(), [](std::int64_t v) { return v >= kTwoTo32 / 2; }));
  EXPECT_EQ(values, (RandSeed(7), Draw(1000, kTwoTo32)));
}

// Chi-square over a small range with a fixed seed; the bound (df 9, far past
// the 1e-6 tail) only trips on a real bias such as a stuck or skewed value.
TEST(Random, HitsEveryValueRoughlyEvenly_WhenRangeIsSmall) {
  constexpr int kRange = 10;
  constexpr int kDraws = 100000;
  RandSeed(20240601);
  std::vector<int> counts(kRange, 0);
  for (std::int64_t value : Draw(kDraws, kRange)) {
    ++counts[value];
  }
  const double expected = static_cast<double>(kDraws) / kRange;
  double chiSquare = 0;
  for (int count : counts) {
    chiSquare += (count - expected) * (count - expected) / expected;
  }
  EXPECT_GT(counts.front(), 0);
  EXPECT_GT(counts.back(), 0);
  EXPECT_LT(chiSquare, 60.0);
}

TEST(RandSeed, RepeatsTheSequence_WhenSeedRepeats) {
  RandSeed(12345);
  const std::vector<std::int64_t> first = Draw(50, 1000000);
  RandSeed(12345);
  EXPECT_EQ(Draw(50, 1000000), first);
  RandSeed(12346);
  EXPECT_NE(Draw(50, 1000000), first);
}

// Each draw is whole under the lock, so draws split over two threads are the
// same values, in some interleaving, as the same number drawn by one thread.
TEST(Random, LosesNoDraw_WhenTwoThreadsDrawAtOnce) {
  constexpr int kPerThread = 20000;
  constexpr std::int64_t kRange = 1000003;
  RandSeed(99);
  std::vector<std::int64_t> expected = Draw(2 * kPerThread, kRange);

  RandSeed(99);
  std::vector<std::int64_t> fromUi;
  std::vector<std::int64_t> fromWorker;
  std::thread worker([&] { fromWorker = Draw(kPerThread, kRange); });
  fromUi = Draw(kPerThread, kRange);
  worker.join();

  std::vector<std::int64_t> drawn = fromUi;
  drawn.insert(drawn.end(), fromWorker.begin(), fromWorker.end());
  std::sort(drawn.begin(), drawn.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(drawn, expected);
}

// The fake's counter runs in microseconds of its virtual clock and its tick
// count in milliseconds; only Sleep moves the clock.
class RandomizeTest : public ::testing::Test {
 protected:
  FakeSystem system;
};

TEST_F(RandomizeTest, SeedsFromTheCounterLow32Bits) {
  system.Sleep(4294968);  // the counter reads 4294968000 = 2^32 + 704
  Randomize();
  const std::vector<std::int64_t> drawn = Draw(20, 1000000);
  RandSeed(704);
  EXPECT_EQ(drawn, Draw(20, 1000000));
  EXPECT_EQ(system.CountCalls("GetTickCount"), 0);
}

TEST_F(RandomizeTest, SeedsFromTheTickCount_WhenThereIsNoCounter) {
  system.SetHasPerformanceCounter(false);
  system.Sleep(1234);
  Randomize();
  const std::vector<std::int64_t> drawn = Draw(20, 1000000);
  RandSeed(1234);
  EXPECT_EQ(drawn, Draw(20, 1000000));
}

}  // namespace
