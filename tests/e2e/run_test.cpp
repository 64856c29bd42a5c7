// Whole runs of the real program: the chosen button is clicked the asked
// number of times on the window under the pointer, and the caption, the
// taskbar title and the status line show the run's progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "click_target_client.h"
#include "driver.h"
#include "reliable_input.h"
#include "run_helpers.h"
#include "tavimo.h"

namespace e2e {
namespace {

constexpr int kClicks = 5;

struct ButtonCase {
  const char* name;
  const wchar_t* item;
  MouseButton button;
};

const ButtonCase kButtons[] = {
    {"Left", L"Left button", MouseButton::kLeft},
    {"Middle", L"Middle button", MouseButton::kMiddle},
    {"Right", L"Right button", MouseButton::kRight},
};

// The texts a window showed, each change once, in the order seen.
class TextHistory {
 public:
  explicit TextHistory(HWND window) : window_(window) {}

  // Reads the text in one message: the text can change between the two
  // messages of a length-then-text read, which then cuts the new text.
  const std::wstring& Look() {
    wchar_t text[256] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window_, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &copied);
    if (seen_.empty() || seen_.back() != text) {
      seen_.push_back(text);
    }
    return seen_.back();
  }
  const std::vector<std::wstring>& Seen() const { return seen_; }

 private:
  HWND window_;
  std::vector<std::wstring> seen_;
};

// The texts a run may show, in the order it shows them.
std::vector<std::wstring> RunStatuses(int count) {
  std::vector<std::wstring> statuses = {L"3", L"2", L"1", L"0"};
  for (int i = 1; i <= count; ++i) {
    statuses.push_back(ProgressText(i, count));
  }
  return statuses;
}

// The history must go from the title through statuses of the run, in their
// order and with at least one progress text, back to the title.
void ExpectRunShown(const char* where, const std::vector<std::wstring>& seen, int count) {
  std::string shown;
  for (const std::wstring& text : seen) {
    shown += " \"" + Narrow(text) + "\"";
  }
  SCOPED_TRACE(std::string(where) + " showed" + shown);
  ASSERT_GE(seen.size(), 3u) << "no run showed";
  EXPECT_EQ(seen.front(), kTavimoTitle);
  EXPECT_EQ(seen.back(), kTavimoTitle);
  const std::vector<std::wstring> statuses = RunStatuses(count);
  size_t next = 0;
  bool progressSeen = false;
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    while (next < statuses.size() && statuses[next] != seen[i]) {
      ++next;
    }
    ASSERT_LT(next, statuses.size()) << "\"" << Narrow(seen[i]) << "\" out of place";
    progressSeen = progressSeen || next >= 4;
    ++next;
  }
  EXPECT_TRUE(progressSeen) << "no progress text showed";
}

class RunTest : public ::testing::TestWithParam<ButtonCase> {
 protected:
  Tavimo tavimo;
  ClickTarget target;
};

TEST_P(RunTest, FiveClicks_ReachTheWindowUnderThePointer_WithTheChosenButton) {
  const ButtonCase& c = GetParam();
  SetEditText(tavimo.Control("click"), std::to_wstring(kClicks));
  SetEditText(tavimo.Control("edit1"), L"100");
  HWND item = tavimo.RadioItem("RadioGroup1", c.item);
  ClickSteadily(item);
  ASSERT_TRUE(WaitUntil([&] { return CheckState(item) == BST_CHECKED; })) << "item not chosen";
  ReturnToTarget(target);

  TextHistory caption(tavimo.Window());
  TextHistory title(tavimo.ApplicationWindow());
  caption.Look();
  title.Look();
  PressKey(VK_F2);
  // The caption returns to the title before the application title does.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const bool ended = caption.Look() == kTavimoTitle && caption.Seen().size() > 1;
        title.Look();
        return ended;
      },
      kRunTimeout))
      << "the run did not end";
  ExpectRunShown("caption", caption.Seen(), kClicks);
  ExpectRunShown("application title", title.Seen(), kClicks);
  EXPECT_EQ(tavimo.Text("Label9"), ProgressText(kClicks, kClicks));

  ASSERT_TRUE(WaitForTargetToCatchUp(target));
  for (const ButtonCase& other : kButtons) {
    SCOPED_TRACE(other.name);
    const int expected = other.button == c.button ? kClicks : 0;
    EXPECT_EQ(target.Presses(other.button), expected);
    EXPECT_EQ(target.Releases(other.button), expected);
  }
  // Each press is released before the next one.
  TargetEvent::Kind expectedKind = TargetEvent::Kind::kDown;
  for (const TargetEvent& event : target.Events()) {
    if (event.kind == TargetEvent::Kind::kKey) {
      continue;
    }
    EXPECT_EQ(event.kind, expectedKind);
    expectedKind = expectedKind == TargetEvent::Kind::kDown ? TargetEvent::Kind::kUp
                                                            : TargetEvent::Kind::kDown;
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, RunTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
