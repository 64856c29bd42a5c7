// Ownership, the designing state, and the lazily made window of TWinControl.
#include "component.h"

#include <gtest/gtest.h>

#include "fake_system.h"
#include "wincontrol.h"

namespace {

// Checks how a component's owner frees it, how the designing flag passes down, and when a
// TWinControl makes and frees its window. A probe adds its name to the test's vector as it dies,
// so the order of destruction can still be compared once the owner is gone. That vector must
// outlive the owner, hence the inner scope in the first test.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, std::vector<std::string>& destroyed, const std::string& name)
      : TComponent(owner), destroyed_(destroyed) {
    SetName(name);
  }
  ~Probe() override { destroyed_.push_back(Name()); }

 private:
  std::vector<std::string>& destroyed_;
};

TEST(Component, Owner_DestroysItsComponentsLastFirst) {
  std::vector<std::string> destroyed;
  {
    TComponent owner(nullptr);
    new Probe(&owner, destroyed, "a");
    auto* b = new Probe(&owner, destroyed, "b");
    new Probe(&owner, destroyed, "c");
    EXPECT_EQ(owner.FindComponent("b"), b);
    // Frees b ahead of its owner, so "b" is recorded first and the owner must not free it again; c
    // and a then follow in reverse order of creation.
    delete b;  // leaves its owner's list
    EXPECT_EQ(owner.ComponentCount(), 2);
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(Component, DesigningState_ComesFromTheOwner) {
  TComponent root(nullptr);
  root.SetDesigning(true);
  TComponent* child = new TComponent(&root);
  EXPECT_TRUE(child->Designing());
  EXPECT_FALSE(TComponent(nullptr).Designing());
}

TEST(WinControl, Window_IsMadeOnFirstRequestOnlyAndFreedWithTheControl) {
  FakeSystem fake;
  TWinControl* control = TWinControl::CreateParented(fake.GetDesktopWindow());
  EXPECT_FALSE(control->HandleAllocated());
  EXPECT_EQ(fake.WindowCount(), 0);
  // The first request makes the window; the second must return the same handle and leave the count
  // at 1.
  const os::WindowHandle handle = control->Handle();
  EXPECT_EQ(control->Handle(), handle);
  EXPECT_EQ(fake.WindowCount(), 1);
  EXPECT_EQ(fake.WindowParent(handle), FakeSystem::DesktopWindow);
  delete control;
  EXPECT_EQ(fake.WindowCount(), 0);
}

TEST(WinControl, WindowProc_CanBeReplacedAndCalledDirectly) {
  FakeSystem fake;
  std::unique_ptr<TWinControl> control(TWinControl::CreateParented(0));
  // Copied before the replacement is assigned, so the new handler can still pass messages to the
  // old one.
  TWndMethod previous = control->WindowProc;
  std::vector<std::uint32_t> seen;
  control->WindowProc = [&](TMessage& message) {
    seen.push_back(message.Msg);
    previous(message);
  };
  TMessage message{os::WM_HOTKEY, 0, 0, 0};
  control->WindowProc(message);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{os::WM_HOTKEY}));
  EXPECT_EQ(fake.CountCalls("DefWindowProc"), 1) << "the control's own handler is the default";
}

}  // namespace
