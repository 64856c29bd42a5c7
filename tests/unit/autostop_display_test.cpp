// What the pause settings show for each state of the autostop box and the
// chosen pause, and the count in the delay list's caption.
#include "app_fixture.h"

namespace {

// The whole caption is built, not just the number, because the tests compare it for equality.
std::string CaptionFor(int count) {
  return "Random delays (" + std::to_string(count) + " in list) [miliseconds]";
}

class AutostopDisplayTest : public AppTest {
 protected:
  // The row of the display for autostop `checked` and pause item `item`.
  void ExpectRow(const std::string& step, bool checked, int item) const {
    EXPECT_EQ(form->PCheck1->Checked(), checked) << step;
    EXPECT_EQ(form->autostopBox->ItemIndex(), item) << step;
    EXPECT_EQ(form->edit2->Enabled(), checked) << step;
    EXPECT_EQ(form->edit3->Visible(), checked) << step;
    EXPECT_EQ(form->autostopBox->Visible(), checked) << step;
    // The delay group needs both conditions: the box checked and item 1, the random delays,
    // chosen. The controls above follow the check box alone.
    EXPECT_EQ(form->RandomIntervalsBox->Visible(), checked && item == 1) << step;
  }
  std::string Caption() const { return form->RandomIntervalsBox->Caption(); }
};

// The steps share one form and each starts from the state the step before it left, so their order
// matters. Item 1, for instance, has to survive the unchecking for the next toggle to show the
// delay group again.
TEST_F(AutostopDisplayTest, EachToggleAndChoice_ShowsTheRowOfTheNewState) {
  enum class Op { Toggle, ChooseFixed, ChooseRandom };
  struct Step {
    const char* name;
    Op op;
    bool checked;
    int item;
  };
  ExpectRow("at start", false, 0);
  for (const Step& s : {
           Step{"checking", Op::Toggle, true, 0},
           Step{"choosing Random delays", Op::ChooseRandom, true, 1},
           Step{"choosing Random delays again", Op::ChooseRandom, true, 1},
           Step{"unchecking keeps the item", Op::Toggle, false, 1},
           Step{"checking again shows the delay group at once", Op::Toggle, true, 1},
           Step{"choosing the fixed pause", Op::ChooseFixed, true, 0},
           Step{"choosing the fixed pause again", Op::ChooseFixed, true, 0},
           Step{"unchecking with the fixed pause", Op::Toggle, false, 0},
       }) {
    switch (s.op) {
      case Op::Toggle:
        form->PCheck1->UserToggle();
        break;
      case Op::ChooseFixed:
        form->autostopBox->UserChoose(0);
        break;
      case Op::ChooseRandom:
        form->autostopBox->UserChoose(1);
        break;
    }
    ExpectRow(s.name, s.checked, s.item);
    // Unchecking hides edit3 but does not disable it, unlike edit2, which ExpectRow expects to be
    // disabled.
    EXPECT_TRUE(form->edit3->Enabled()) << s.name << ": edit3 stays usable";
  }
}

// A line break ends a line and does not open another one. So "5\r\n\r\n" counts 2, the value and
// one empty line, while "5\r\n\r\n6" counts 3. Empty lines and lines of blanks count; only an
// empty text gives 0.
TEST_F(AutostopDisplayTest, Caption_CountsTheListAfterEachChange) {
  EXPECT_EQ(Caption(), CaptionFor(7)) << "the layout's seven delays";
  std::string twelveThousand;
  for (int i = 0; i < 12000; ++i)
    twelveThousand += "100\r\n";
  struct Case {
    const char* name;
    std::string text;
    int count;
  };
  // Kept before the first edit, since each UserEdit below replaces the whole text. The first cases
  // build on these seven lines: adding "\r\n3" makes eight.
  const std::string initial = form->memoIntervals->Text();
  for (const Case& c : {
           Case{"a line break typed after the last value", initial + "\r\n", 7},
           Case{"a digit typed on the new line", initial + "\r\n3", 8},
           Case{"the digit deleted again", initial + "\r\n", 7},
           Case{"the whole list deleted", "", 0},
           Case{"a single line break", "\r\n", 1},
           Case{"a value and two line breaks", "5\r\n\r\n", 2},
           Case{"an empty line between values", "5\r\n\r\n6", 3},
           Case{"a line of blanks", "   ", 1},
           Case{"three line breaks", "\r\n\r\n\r\n", 3},
           Case{"12000 lines", twelveThousand, 12000},
       }) {
    form->memoIntervals->UserEdit(c.text);
    EXPECT_EQ(Caption(), CaptionFor(c.count)) << c.name;
  }
}

TEST_F(AutostopDisplayTest, DuringClicks_TheBoxIsLockedButTheItemAndListStillShow) {
  form->PCheck1->UserToggle();
  Type(*form->click, "2");
  Type(*form->edit1, "0");
  bool checkedWhileClicking = false;
  RecordingWidget& status = Record(*form->Label9);
  // Runs inside the change of the status line, so at "1 [2]" the run is still active, with its
  // second click to come. The other statuses are ignored.
  status.onChange = [&](Aspect) {
    if (form->Label9->Caption() != "1 [2]")
      return;
    // The user's toggle must have no effect while the run goes on, so the box stays checked.
    form->PCheck1->UserToggle();
    EXPECT_TRUE(form->PCheck1->Checked()) << "the check box cannot be toggled";
    form->autostopBox->UserChoose(1);
    EXPECT_TRUE(form->RandomIntervalsBox->Visible());
    form->memoIntervals->UserEdit("1\r\n2");
    EXPECT_EQ(Caption(), CaptionFor(2));
    form->autostopBox->UserChoose(0);
    EXPECT_FALSE(form->RandomIntervalsBox->Visible());
    checkedWhileClicking = true;
  };
  ClickGo();
  FinishActiveRun();
  // Without this flag the test would pass even if "1 [2]" never appeared and none of the checks in
  // the handler ran.
  EXPECT_TRUE(checkedWhileClicking);
  EXPECT_EQ(randomPauses, 0) << "the run keeps the pause it took at its start";
  // Item 0 is expected because the handler chose the fixed pause again before it returned.
  ExpectRow("after the run", true, 0);
}

}  // namespace
