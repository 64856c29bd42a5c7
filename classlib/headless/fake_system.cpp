/*
 * Backs os::Sys() in tests with one installed object that answers from memory. The os::System
 * methods lock one mutex, log the call, then read or change the clock, the window table, the
 * hotkey table or the message queue. A hotkey goes from RegisterHotKey into the table, from Press
 * into the queue and from DispatchPosted to the window's receiver. The log and the state are
 * separate: clearing the log leaves the clock, windows and hotkeys as they were. The mutex is not
 * recursive, so callbacks run only after it is released.
 */
#include "fake_system.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "sysutils.h"

namespace {

// Atomic because os::Sys() may be called on one thread while a test installs or removes the fake
// on another.
std::atomic<FakeSystem*> current{nullptr};

// Misuse of the fake is a broken test, not a condition to recover from; it
// stops the run even in builds without assert.
void Require(bool condition, const char* message) {
  // The condition is what must hold; execution returns to the caller only when it does, so code
  // after a Require can rely on it.
  if (condition)
    return;
  std::fprintf(stderr, "FakeSystem: %s\n", message);
  std::abort();
}

// Negative values come out in two's complement: -1 gives 0x and sixteen f digits, 18 characters,
// which fits the buffer with its terminator. Zero is handled apart so that it has no prefix.
std::string Hex(std::int64_t value) {
  if (value == 0)
    return "0";
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// The index must lie in 0..31; a larger shift of a 32-bit value is undefined.
constexpr std::uint32_t Bit(int index) {
  return 1u << index;
}

}  // namespace

os::System& os::Sys() {
  FakeSystem* fake = FakeSystem::Current();
  Require(fake != nullptr, "os::Sys() called with no FakeSystem installed; make one in the test");
  return *fake;
}

std::string FakeSystem::Call::Text() const {
  std::string text = name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0)
      text += ",";
    // Bit i of hexArgs selects the notation of argument i. With hexArgs 1 and the arguments 2, 0,
    // 7 the result is "0x2,0,7".
    text += (hexArgs & Bit(static_cast<int>(i))) ? Hex(args[i]) : std::to_string(args[i]);
  }
  return text + ")";
}

FakeSystem::FakeSystem() {
  FakeSystem* expected = nullptr;
  // The exchange succeeds only while nothing is installed, so checking and installing are one step
  // even when two threads race. A failed check aborts the process, so the destructor of a refused
  // second fake never runs and cannot remove the first.
  Require(current.compare_exchange_strong(expected, this),
          "a FakeSystem is installed already; make one at a time");
}

FakeSystem::~FakeSystem() {
  current.store(nullptr);
}

FakeSystem* FakeSystem::Current() {
  return current.load();
}

// Must be called with mutex_ held; it takes no lock itself, since its callers already own it and a
// second lock on the same thread would deadlock.
void FakeSystem::Record(std::string name, std::vector<std::int64_t> args, std::uint32_t hexArgs) {
  calls_.push_back(Call{std::move(name), std::move(args), hexArgs});
}

void FakeSystem::mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                             std::uint32_t data, std::uintptr_t extraInfo) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The explicit cast is needed because an initializer list refuses the narrowing from an unsigned
  // pointer-sized value to int64.
  Record("mouse_event", {flags, dx, dy, data, static_cast<std::int64_t>(extraInfo)}, Bit(0));
}

std::uintptr_t FakeSystem::GetMessageExtraInfo() {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("GetMessageExtraInfo", {});
  // The value is read before the step is added, so a first value of 5 with step 2 gives 5, 7, 9.
  const std::uintptr_t value = extraInfo_;
  extraInfo_ += extraInfoStep_;
  return value;
}

void FakeSystem::Sleep(std::uint32_t milliseconds) {
  // The hook and its number are copied out under the lock and used after it. Sleeping threads
  // therefore get distinct numbers, and the hook can call back into the fake or replace itself.
  SleepHook hook;
  int number;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Record("Sleep", {milliseconds});
    // Widening before the multiplication matters: in 32 bits the product would wrap for sleeps
    // above 4,294,967 ms.
    clockMicroseconds_ += static_cast<std::int64_t>(milliseconds) * 1000;
    number = ++sleepCount_;
    hook = sleepHook_;
  }
  // No real time passes, but other threads get their turn as they would.
  std::this_thread::yield();
  if (hook)
    hook(number, milliseconds);
}

bool FakeSystem::QueryPerformanceCounter(std::int64_t& count) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("QueryPerformanceCounter", {});
  // The counter is the clock itself, in microseconds, which is why the frequency reported below is
  // one million; the two must change together.
  count = hasPerformanceCounter_ ? clockMicroseconds_ : 0;
  return hasPerformanceCounter_;
}

bool FakeSystem::QueryPerformanceFrequency(std::int64_t& frequency) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("QueryPerformanceFrequency", {});
  frequency = hasPerformanceCounter_ ? 1'000'000 : 0;
  return hasPerformanceCounter_;
}

std::uint32_t FakeSystem::GetTickCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("GetTickCount", {});
  // Whole milliseconds, rounded down: 12,999 microseconds give 12. The cast wraps at 2^32 ms, as
  // the Windows tick count does.
  return static_cast<std::uint32_t>(clockMicroseconds_ / 1000);
}

bool FakeSystem::MessageBeep(std::uint32_t type) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("MessageBeep", {type}, Bit(0));
  return true;
}

bool FakeSystem::RegisterHotKey(os::WindowHandle window, int id, unsigned modifiers, unsigned vk) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Logged before the checks, so refused registrations show up in the trace too.
  Record("RegisterHotKey", {static_cast<std::int64_t>(window), id, modifiers, vk}, Bit(0));
  if (windows_.count(window) == 0)
    return false;  // ERROR_INVALID_WINDOW_HANDLE
  // Windows refuses a second registration under the same window and id as
  // firmly as a combination somebody else holds.
  for (const auto& entry : hotKeys_) {
    if (entry.second.window == window && entry.second.id == id)
      return false;
  }
  if (hotKeys_.count({modifiers, vk}) != 0)
    return false;  // ERROR_HOTKEY_ALREADY_REGISTERED
  hotKeys_[{modifiers, vk}] = HotKeyHolder{window, id};
  return true;
}

bool FakeSystem::UnregisterHotKey(os::WindowHandle window, int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("UnregisterHotKey", {static_cast<std::int64_t>(window), id}, Bit(0));
  for (auto entry = hotKeys_.begin(); entry != hotKeys_.end(); ++entry) {
    // Entries of other programs are stored with window 0 and id 0, so without the test for 0 a
    // call with both arguments 0 would free one of them. At most one entry can match, because
    // RegisterHotKey refuses a repeated window and id.
    if (entry->second.window == window && window != 0 && entry->second.id == id) {
      hotKeys_.erase(entry);
      return true;
    }
  }
  return false;
}

os::WindowHandle FakeSystem::GetDesktopWindow() {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("GetDesktopWindow", {});
  return DesktopWindow;
}

os::WindowHandle FakeSystem::CreateHiddenWindow(os::WindowHandle parent,
                                                os::WindowReceiver& receiver) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("CreateHiddenWindow", {static_cast<std::int64_t>(parent)}, Bit(0));
  // A failing call is logged but uses up no handle.
  if (createWindowError_ != 0)
    throw EOSError("Cannot make a window", createWindowError_);
  // Handles count up from FirstWindow and are not reused, so a stale handle cannot come to mean a
  // newer window. Only the receiver's address is kept, so the receiver must live until its window
  // is destroyed.
  const os::WindowHandle window = nextWindow_++;
  windows_[window] = Window{parent, &receiver};
  return window;
}

void FakeSystem::DestroyWindow(os::WindowHandle window) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("DestroyWindow", {static_cast<std::int64_t>(window)}, Bit(0));
  if (windows_.erase(window) == 0)
    return;
  // Like Windows, destroying a window frees the hotkeys registered for it and
  // discards the messages still waiting for it.
  for (auto entry = hotKeys_.begin(); entry != hotKeys_.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    entry = entry->second.window == window ? hotKeys_.erase(entry) : std::next(entry);
  }
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(),
                               [window](const Posted& p) { return p.window == window; }),
                posted_.end());
}

std::intptr_t FakeSystem::DefWindowProc(os::WindowHandle window, const os::TMessage& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("DefWindowProc",
         {static_cast<std::int64_t>(window), message.Msg, static_cast<std::int64_t>(message.WParam),
          message.LParam},
         Bit(0) | Bit(1) | Bit(3));
  return 0;
}

void FakeSystem::BeginPreciseTiming() {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("BeginPreciseTiming", {});
  ++preciseTimingDepth_;
}

void FakeSystem::EndPreciseTiming() {
  std::lock_guard<std::mutex> lock(mutex_);
  Record("EndPreciseTiming", {});
  // There is no floor at zero: an End without its Begin shows up as a negative depth.
  --preciseTimingDepth_;
}

std::vector<FakeSystem::Call> FakeSystem::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<std::string> FakeSystem::Trace() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> trace;
  for (const Call& call : calls_)
    trace.push_back(call.Text());
  return trace;
}

std::vector<std::string> FakeSystem::Trace(const std::set<std::string>& names) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> trace;
  for (const Call& call : calls_) {
    if (names.count(call.name) != 0)
      trace.push_back(call.Text());
  }
  return trace;
}

int FakeSystem::CountCalls(const std::string& name) const {
  return CountCalls([&name](const Call& call) { return call.name == name; });
}

int FakeSystem::CountCalls(const std::function<bool(const Call&)>& predicate) const {
  // The predicate runs on a copy, so it may call back into the fake.
  const std::vector<Call> calls = Calls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), predicate));
}

void FakeSystem::ClearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

void FakeSystem::AdvanceClock(std::int64_t microseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Moves time without a log entry, a sleep number or a run of the hook.
  clockMicroseconds_ += microseconds;
}

std::int64_t FakeSystem::NowMicroseconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clockMicroseconds_;
}

void FakeSystem::SetHasPerformanceCounter(bool has) {
  std::lock_guard<std::mutex> lock(mutex_);
  hasPerformanceCounter_ = has;
}

void FakeSystem::SetSleepHook(SleepHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  sleepHook_ = std::move(hook);
}

int FakeSystem::SleepCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sleepCount_;
}

void FakeSystem::SetMessageExtraInfo(std::uintptr_t first, std::uintptr_t step) {
  std::lock_guard<std::mutex> lock(mutex_);
  extraInfo_ = first;
  extraInfoStep_ = step;
}

void FakeSystem::SetCreateWindowError(std::uint32_t code) {
  std::lock_guard<std::mutex> lock(mutex_);
  createWindowError_ = code;
}

int FakeSystem::WindowCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(windows_.size());
}

bool FakeSystem::WindowExists(os::WindowHandle window) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return windows_.count(window) != 0;
}

os::WindowHandle FakeSystem::WindowParent(os::WindowHandle window) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = windows_.find(window);
  return found == windows_.end() ? 0 : found->second.parent;
}

bool FakeSystem::HoldByOtherProgram(unsigned modifiers, unsigned vk) {
  std::lock_guard<std::mutex> lock(mutex_);
  // emplace leaves an existing entry alone, so a combination that is already held keeps its holder
  // and the result is false.
  return hotKeys_.emplace(Combination{modifiers, vk}, HotKeyHolder{0, 0}).second;
}

void FakeSystem::ReleaseByOtherProgram(unsigned modifiers, unsigned vk) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = hotKeys_.find({modifiers, vk});
  // The test for window 0 protects a registration made by one of the program's own windows.
  if (found != hotKeys_.end() && found->second.window == 0)
    hotKeys_.erase(found);
}

bool FakeSystem::IsHeld(unsigned modifiers, unsigned vk) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hotKeys_.count({modifiers, vk}) != 0;
}

os::WindowHandle FakeSystem::Holder(unsigned modifiers, unsigned vk) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = hotKeys_.find({modifiers, vk});
  // 0 means either that nobody holds the combination or that another program does; IsHeld tells
  // the two apart.
  return found == hotKeys_.end() ? 0 : found->second.window;
}

bool FakeSystem::Press(unsigned modifiers, unsigned vk) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = hotKeys_.find({modifiers, vk});
  if (found == hotKeys_.end()) {
    keysToFocusedProgram_.push_back({modifiers, vk});
    return false;
  }
  // A combination held by another program is swallowed: nothing is posted, yet the result is true.
  if (found->second.window != 0) {
    os::TMessage message;
    message.Msg = os::WM_HOTKEY;
    message.WParam = static_cast<std::uintptr_t>(found->second.id);
    // For modifiers 2 and key 65 this gives 0x410002.
    message.LParam = static_cast<std::intptr_t>(modifiers | (vk << 16));
    posted_.push_back(Posted{found->second.window, message});
  }
  return true;
}

std::vector<std::pair<unsigned, unsigned>> FakeSystem::KeysToFocusedProgram() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return keysToFocusedProgram_;
}

// Takes one message at a time and releases the lock before delivering it, so a receiver may press
// keys or destroy windows. The queue is looked at afresh after each delivery, and the loop ends
// only when it is empty.
bool FakeSystem::DispatchPosted() {
  bool delivered = false;
  for (;;) {
    Posted next;
    os::WindowReceiver* receiver;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (posted_.empty())
        return delivered;
      next = posted_.front();
      posted_.pop_front();
      // The lookup finds its window because DestroyWindow removes the window's hotkeys and queued
      // messages in the same locked step that removes the window.
      receiver = windows_.at(next.window).receiver;
    }
    receiver->ReceiveMessage(next.window, next.message);
    delivered = true;
  }
}

bool FakeSystem::HasPosted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !posted_.empty();
}

int FakeSystem::PreciseTimingDepth() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return preciseTimingDepth_;
}
