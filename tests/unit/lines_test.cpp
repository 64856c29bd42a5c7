/*
 * Checks the line rule behind lines::Count, lines::At and lines::First: only the pair CR LF ends a
 * line, and a pair at the very end opens no further one. One table of texts and expected lines
 * feeds all three, so they are held to the same split. Further tests cover indexes outside the
 * text, counts that stop early and a list of 12000 lines.
 */
#include "lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

// For "5\r\n\r\n" the first pair ends "5" and the second ends an empty line; nothing follows, so
// there are two lines, not three.
const SplitCase kSplitCases[] = {
    {"empty text", "", {}},
    {"one value", "100", {"100"}},
    {"one value and a break", "100\r\n", {"100"}},
    {"a single break", "\r\n", {""}},
    {"value and two breaks", "5\r\n\r\n", {"5", ""}},
    {"three breaks", "\r\n\r\n\r\n", {"", "", ""}},
    {"last line holds characters", "1\r\n2\r\n3", {"1", "2", "3"}},
    {"empty line inside", "1\r\n\r\n3", {"1", "", "3"}},
    {"line of blanks", "1\r\n   \r\n3\r\n", {"1", "   ", "3"}},
    {"blanks as last line", "1\r\n ", {"1", " "}},
    {"lone LF is no break", "1\n2", {"1\n2"}},
    {"lone CR is no break", "1\r2", {"1\r2"}},
    {"lone LF alone", "\n", {"\n"}},
    {"lone CR alone", "\r", {"\r"}},
    {"LF CR is no break", "1\n\r2", {"1\n\r2"}},
    {"CR before the pair", "1\r\r\n2", {"1\r", "2"}},
    {"LF after the pair", "1\r\n\n", {"1", "\n"}},
    {"long line", std::string(5000, '7'), {std::string(5000, '7')}},
};

TEST(LinesCount, FollowsTheLineRule) {
  for (const SplitCase& c : kSplitCases) {
    EXPECT_EQ(lines::Count(c.text), static_cast<int>(c.lines.size())) << c.name;
  }
}

TEST(LinesAt, ReturnsEachLineWithoutItsBreak) {
  for (const SplitCase& c : kSplitCases) {
    // Empty text has no lines and skips this loop; the next test reads it.
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(lines::At(c.text, static_cast<int>(i)), c.lines[i]) << c.name << ", line " << i;
    }
  }
}

TEST(LinesAt, ReturnsEmpty_WhenPastTheEndOrNegative) {
  EXPECT_EQ(lines::At("", 0), "");
  EXPECT_EQ(lines::At("1\r\n2", 2), "");
  EXPECT_EQ(lines::At("1\r\n2", 50), "");
  EXPECT_EQ(lines::At("1\r\n2", -1), "");
}

TEST(LinesFirst, ReturnsAllLines_WhenAskedForMore) {
  for (const SplitCase& c : kSplitCases) {
    // Asking for three more than there are must not pad the result with empty lines.
    EXPECT_EQ(lines::First(c.text, static_cast<int>(c.lines.size()) + 3), c.lines) << c.name;
  }
}

TEST(LinesFirst, StopsAfterCountLines) {
  EXPECT_EQ(lines::First("1\r\n2\r\n3\r\n", 2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(lines::First("\r\n\r\n\r\n", 1), (std::vector<std::string>{""}));
  // Zero and negative counts both give an empty result.
  EXPECT_TRUE(lines::First("1\r\n2", 0).empty());
  EXPECT_TRUE(lines::First("1\r\n2", -1).empty());
}

// The delay list holds thousands of lines; the count has no cap and reading
// stops at the asked number.
class LargeList : public ::testing::Test {
 protected:
  LargeList() {
    for (int i = 0; i < 12000; ++i) {
      text += std::to_string(i) + "\r\n";
    }
  }
  std::string text;
};

TEST_F(LargeList, CountsEveryLine) {
  EXPECT_EQ(lines::Count(text), 12000);
  // The x after the last pair is a line although no break ends it.
  EXPECT_EQ(lines::Count(text + "x"), 12001);
}

TEST_F(LargeList, FirstReturnsTheFirstLinesInOrder) {
  const std::vector<std::string> first = lines::First(text, 10000);
  ASSERT_EQ(first.size(), 10000u);
  EXPECT_EQ(first.front(), "0");
  EXPECT_EQ(first[4321], "4321");
  EXPECT_EQ(first.back(), "9999");
  EXPECT_EQ(lines::At(text, 11999), "11999");
}

}  // namespace
