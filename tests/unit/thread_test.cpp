// TThread: its body on a thread of its own, the synchronous call into the UI
// thread, the terminate request and freeing on termination.
#include "thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fake_system.h"
#include "headless_ui.h"

namespace {

class ThreadTest : public ::testing::Test {
 protected:
  ThreadTest() { SetMainThread(); }
};

// Reports, through the UI thread, on which thread each step ran.
class ProbeThread : public TThread {
 public:
  ProbeThread(std::atomic<bool>& destroyed, std::thread::id& syncRanOn)
      : destroyed_(destroyed), syncRanOn_(syncRanOn) {}
  ~ProbeThread() override { destroyed_ = true; }
  std::string error;

 protected:
  void Execute() override {
    SetFreeOnTerminate(true);
    Synchronize([this] { syncRanOn_ = std::this_thread::get_id(); });
    try {
      Synchronize([] { throw Exception("from the UI thread"); });
    } catch (const Exception& e) {
      error = e.what();
    }
    Synchronize([this] { reported = error; });
    while (!Terminated())
      std::this_thread::yield();
  }

 public:
  static std::string reported;

 private:
  std::atomic<bool>& destroyed_;
  std::thread::id& syncRanOn_;
};
std::string ProbeThread::reported;

// Runs the waiting synchronous calls until `done` holds (true) or a generous
// time-out has passed (false).
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    if (!CheckSynchronize())
      std::this_thread::yield();
  }
  return done();
}

TEST_F(ThreadTest, Synchronize_RunsOnTheUiThreadAndCarriesErrorsBack) {
  std::atomic<bool> destroyed{false};
  std::thread::id syncRanOn;
  ProbeThread* thread = TThread::Create<ProbeThread>(false, destroyed, syncRanOn);
  ASSERT_TRUE(PumpUntil([] { return !ProbeThread::reported.empty(); }));
  EXPECT_EQ(syncRanOn, std::this_thread::get_id());
  EXPECT_EQ(ProbeThread::reported, "from the UI thread");
  EXPECT_FALSE(destroyed) << "the body still runs";
  thread->Terminate();
  TThread::WaitForAllEnded();
  EXPECT_TRUE(destroyed) << "a thread that frees itself is gone once it has ended";
}

class CountingThread : public TThread {
 public:
  int steps = 0;

 protected:
  void Execute() override {
    while (!Terminated() && steps < 1000000)
      ++steps;
  }
};

TEST_F(ThreadTest, SuspendedThread_RunsOnlyOnceStarted) {
  CountingThread* thread = TThread::Create<CountingThread>(true);
  EXPECT_EQ(thread->steps, 0);
  thread->Terminate();
  thread->Start();
  thread->WaitFor();
  EXPECT_EQ(thread->steps, 0) << "a terminate request made before the start is seen at once";
  EXPECT_TRUE(thread->Terminated());
  delete thread;
}

// A call the UI thread answers at once and one it answers only after the
// worker has given up looking and gone to sleep must both come back, with
// what the UI thread wrote seen by the worker.
TEST_F(ThreadTest, Synchronize_ReturnsWhetherTheUiThreadAnswersAtOnceOrLate) {
  class Caller : public TThread {
   public:
    std::atomic<int> calls{0};
    std::atomic<int> mismatches{0};

   protected:
    void Execute() override {
      for (int i = 1; i <= 40; ++i) {
        Synchronize([this, i] { written_ = i; });
        if (written_ != i)
          ++mismatches;
        ++calls;
      }
    }

   private:
    int written_ = 0;  // written on the UI thread, read by the worker
  };
  Caller* caller = TThread::Create<Caller>(false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int answered = 0; caller->calls < 40 && std::chrono::steady_clock::now() < deadline;) {
    if (answered % 2 == 1)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (CheckSynchronize())
      ++answered;
  }
  ASSERT_EQ(caller->calls, 40) << "a call never came back";
  EXPECT_EQ(caller->mismatches, 0);
  caller->WaitFor();
  delete caller;
}

TEST_F(ThreadTest, Synchronize_FromTheUiThreadRunsAtOnce) {
  class Direct : public TThread {
   public:
    void CallNow(bool& ran) {
      Synchronize([&ran] { ran = true; });
    }

   protected:
    void Execute() override {}
  };
  Direct* direct = TThread::Create<Direct>(true);
  bool ran = false;
  direct->CallNow(ran);
  EXPECT_TRUE(ran);
  delete direct;
}

}  // namespace
