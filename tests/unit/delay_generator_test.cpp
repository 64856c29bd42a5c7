// "Generate random delays": the list it writes for each range and count, the
// fallbacks of bad fields, and its message for a range that is upside down.
#include <map>

#include "app_fixture.h"
#include "lines.h"
#include "random.h"
#include "sysutils.h"

namespace {

// Drives the generator through the form's own fields and button, then reads back the list, the
// caption of its box and the message boxes shown. The fixture's Generate writes the three fields
// and clicks, and Values turns the resulting text into numbers for range checks. A table covers
// fixed ranges, counts and fallbacks, while later tests look at the spread of the draws, a second
// click, an empty list and a click in the middle of a run. This text is the three-line list put in
// place before each table row.
constexpr const char* kListBefore = "1\r\n2\r\n3";

std::string CaptionFor(int count) {
  return "Random delays (" + std::to_string(count) + " in list) [miliseconds]";
}

class DelayGeneratorTest : public AppTest {
 protected:
  DelayGeneratorTest() {
    form->PCheck1->UserToggle();
    form->autostopBox->UserChoose(1);
  }

  // Sets the three fields as the program would, so texts longer than typing
  // allows reach the generator too, and clicks the button.
  void Generate(const std::string& lower, const std::string& upper, const std::string& count) {
    form->minInterval->SetText(lower);
    form->maxInterval->SetText(upper);
    form->maxIntervals->SetText(count);
    form->bsSkinButton1->UserClick();
  }

  // The list's values; each line must be a number written the plain way.
  std::vector<std::int64_t> Values(const std::string& when) const {
    const std::string& text = form->memoIntervals->Text();
    std::vector<std::int64_t> values;
    // Asks for as many lines as the text has, so the whole list is read. The line break after the
    // last value adds no further line: 15 values with 15 breaks still count as 15.
    for (const std::string& line : lines::First(text, lines::Count(text))) {
      // Converting the number back and comparing catches spellings that parse but are not plain;
      // "007" would return as "7" and fail.
      const IntParse parsed = ParseInt(line);
      EXPECT_TRUE(parsed.valid && IntToStr(parsed.value) == line)
          << when << ": line \"" << line << '"';
      values.push_back(parsed.value);
    }
    return values;
  }

  std::string Caption() const { return form->RandomIntervalsBox->Caption(); }
};

struct Generation {
  const char* name;
  std::string lower, upper, count;
  // Zero means an empty list without a message. For 0 and -1 the bounds below keep their defaults
  // and are not compared with anything.
  int values;  // -1: "Invalid range !"
  std::int64_t min = 0, max = 0;
};

TEST_F(DelayGeneratorTest, EachRangeAndCount_GivesItsListOrTheRangeMessage) {
  for (const Generation& c : {
           // A bad lower bound becomes 100, a bad upper bound 1000 and a bad count 10. So an empty
           // lower with upper 50 gives 100 to 50, which is refused, while two bad bounds give 100
           // to 1000. Leading blanks are accepted, but a trailing blank makes the field bad: "20 "
           // with "500" draws from 100 to 500. A count of 123456 yields 10000 values, and 0 or -5
           // yields none.
           Generation{"the initial texts", "10", "500", "15", 15, 10, 500},
           Generation{"equal bounds", "42", "42", "6", 6, 42, 42},
           Generation{"upper below lower", "500", "10", "15", -1},
           Generation{"empty lower falls back to 100", "", "50", "15", -1},
           Generation{"non-numeric lower falls back to 100", "abc", "50", "15", -1},
           Generation{"both bounds bad", "", "x", "15", 15, 100, 1000},
           Generation{"empty count", "10", "20", "", 10, 10, 20},
           Generation{"non-numeric count", "10", "20", "many", 10, 10, 20},
           Generation{"count 1", "10", "20", "1", 1, 10, 20},
           Generation{"count 0", "10", "20", "0", 0},
           Generation{"count -5", "10", "20", "-5", 0},
           Generation{"count 9999", "1", "9", "9999", 9999, 1, 9},
           Generation{"count above 10000", "1", "9", "123456", 10000, 1, 9},
           Generation{"negative bounds", "-50", "-10", "15", 15, -50, -10},
           Generation{"leading blanks", "  20", " 30", "  5", 5, 20, 30},
           Generation{"trailing blank on lower", "20 ", "500", "15", 15, 100, 500},
           Generation{"trailing blank on upper", "20", "30 ", "15", 15, 20, 1000},
           Generation{"the lowest 32-bit bound", "-2147483648", "-2147483640", "15", 15, INT32_MIN,
                      INT32_MIN + 8},
           Generation{"the highest 32-bit bound", "2147483640", "2147483647", "15", 15,
                      INT32_MAX - 7, INT32_MAX},
       }) {
    // The rows share one form and one screen, so each starts from the same list and no boxes. A
    // refused range must leave this text as it is.
    form->memoIntervals->UserEdit(kListBefore);
    screen.messageBoxes.clear();
    // Recording starts after the reset above, so that the reset is not counted among the changes
    // made by the click.
    RecordingWidget& list = Record(*form->memoIntervals);
    Generate(c.lower, c.upper, c.count);

    if (c.values < 0) {
      // An assertion that ends the test, because the next lines read element 0 and need it to
      // exist.
      ASSERT_EQ(screen.messageBoxes.size(), 1u) << c.name;
      EXPECT_EQ(screen.messageBoxes[0].text, "Invalid range !") << c.name;
      EXPECT_EQ(screen.messageBoxes[0].caption, "Error") << c.name;
      EXPECT_EQ(screen.messageBoxes[0].owner, form) << c.name;
      EXPECT_EQ(form->memoIntervals->Text(), kListBefore) << c.name;
      EXPECT_EQ(Caption(), CaptionFor(3)) << c.name;
      continue;
    }
    EXPECT_TRUE(screen.messageBoxes.empty()) << c.name;
    const std::vector<std::int64_t> values = Values(c.name);
    EXPECT_EQ(static_cast<int>(values.size()), c.values) << c.name;
    for (std::int64_t value : values) {
      EXPECT_TRUE(value >= c.min && value <= c.max) << c.name << ": " << value;
    }
    const std::string& text = form->memoIntervals->Text();
    if (c.values > 0) {
      // Each value ends with a line break, the last one too. The empty list needs its own branch,
      // since size() - 2 would wrap around there and substr would throw.
      EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << c.name;
    } else {
      EXPECT_EQ(text, "") << c.name;
    }
    EXPECT_EQ(Caption(), CaptionFor(c.values)) << c.name;
    EXPECT_LE(list.texts.size(), 2u) << c.name << ": emptied, then filled in one assignment";
  }
}

TEST_F(DelayGeneratorTest, Values_CoverTheClosedRangeAndNothingOutside) {
  // Sets a fixed seed before drawing. With 2000 draws over four values, about 500 of each are
  // expected, so a missing value points to a bound that is left out.
  RandSeed(20240);
  Generate("1", "4", "2000");
  std::map<std::int64_t, int> seen;
  for (std::int64_t value : Values("1 to 4"))
    ++seen[value];
  // Read before the loop below, because seen[value] inserts a zero entry for a missing value and
  // would bring the size up to 4.
  EXPECT_EQ(seen.size(), 4u) << "only 1, 2, 3 and 4, each of them";
  for (std::int64_t value : {1, 2, 3, 4})
    EXPECT_GT(seen[value], 0) << value << " never drawn";
}

TEST_F(DelayGeneratorTest, WholeThirtyTwoBitRange_SpreadsOverBothSigns) {
  // This range has 4294967296 values, one more than an unsigned 32-bit number can hold, so a width
  // computed in 32 bits would wrap to 0. Among 200 even draws, both signs are practically certain
  // to appear.
  Generate("-2147483648", "2147483647", "200");
  int negative = 0, positive = 0;
  for (std::int64_t value : Values("the whole range")) {
    EXPECT_TRUE(value >= INT32_MIN && value <= INT32_MAX) << value;
    if (value < 0) {
      ++negative;
    } else {
      ++positive;
    }
  }
  EXPECT_GT(negative, 0);
  EXPECT_GT(positive, 0);
  EXPECT_EQ(Caption(), CaptionFor(200));
}

TEST_F(DelayGeneratorTest, SecondClick_ReplacesTheWholeListWithNewDraws) {
  Generate("10", "500", "15");
  // Kept as a copy, so the second click cannot change it. Two lists of 15 draws from 491 values
  // are practically never equal.
  const std::string first = form->memoIntervals->Text();
  form->bsSkinButton1->UserClick();
  EXPECT_EQ(Values("second list").size(), 15u);
  EXPECT_NE(form->memoIntervals->Text(), first);
}

TEST_F(DelayGeneratorTest, EmptyGeneration_CountsZero_AndARandomStartRefuses) {
  Generate("10", "20", "0");
  EXPECT_EQ(form->memoIntervals->Text(), "");
  EXPECT_EQ(Caption(), CaptionFor(0));
  // The start is refused with a message and no thread is made, so MyThread stays null.
  form->Button1->UserClick();
  ASSERT_EQ(screen.messageBoxes.size(), 1u);
  EXPECT_EQ(screen.messageBoxes[0].text, "No intervals !");
  EXPECT_EQ(MyThread, nullptr);
}

TEST_F(DelayGeneratorTest, GenerationDuringARun_ChangesTheListButNotTheRunsPauses) {
  // Three clicks, a 30 ms pause after each: three 10 ms slices per pause.
  form->memoIntervals->UserEdit("30");
  Type(*form->click, "3");
  Type(*form->edit1, "0");
  bool generated = false;
  RecordingWidget& status = Record(*form->Label9);
  // Runs on each change of the status label and acts only when it reads "1 [3]", which places the
  // click on the generator inside the run.
  status.onChange = [&](Aspect) {
    if (form->Label9->Caption() != "1 [3]")
      return;
    // Equal bounds make the result predictable: four lines of 70, none of which matches the run's
    // 30.
    Generate("70", "70", "4");
    EXPECT_EQ(form->memoIntervals->Text(), "70\r\n70\r\n70\r\n70\r\n");
    generated = true;
  };
  ClickGo();
  FinishActiveRun();
  // Shows that the callback reached its end; without it, a status text that never matched would
  // leave the run undisturbed.
  EXPECT_TRUE(generated);
  EXPECT_EQ(intervals, std::vector<std::int32_t>{30});
  // 4 + 3 * 3 = 13 sleeps. Had the run taken up the new list, a pause of 70 ms would need seven
  // slices instead of three.
  EXPECT_EQ(fake.CountCalls("Sleep"), 4 + 3 * 3) << "the countdown, then three 30 ms pauses";
  EXPECT_EQ(Caption(), CaptionFor(4));
}

}  // namespace
