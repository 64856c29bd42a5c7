#include "thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

struct TThread::Runner {
  std::thread thread;
  // Held while Start stores the thread, so a body that ends at once does not
  // detach or free a thread object that is still being set up.
  std::mutex starting;
};

namespace {

std::mutex liveMutex;
std::condition_variable liveChanged;
int liveThreads = 0;

thread_local TThread* currentThread = nullptr;

std::mutex mainThreadMutex;
std::thread::id mainThreadId = std::this_thread::get_id();

struct SyncCall {
  const std::function<void()>* method;
  std::atomic<bool> done{false};
  bool sleeping = false;  // under syncMutex
  std::exception_ptr error;
};

// How long a worker looks for the end of its call before it goes to sleep:
// the UI thread mostly runs a call sooner, and going to sleep and being
// woken cost a system call each (under Wine a round trip to its server),
// which at a click rate of thousands a second is most of a click.
constexpr auto kLookBeforeSleep = std::chrono::microseconds(500);

std::mutex syncMutex;
std::condition_variable syncDone;
std::deque<SyncCall*> syncQueue;
std::function<void()> wakeMainThread;

}  // namespace

TThread::TThread() = default;

TThread::~TThread() {
  if (runner_ && runner_->thread.joinable()) {
    if (runner_->thread.get_id() == std::this_thread::get_id()) {
      runner_->thread.detach();
    } else {
      runner_->thread.join();
    }
  }
}

void TThread::Start() {
  if (runner_)
    return;
  auto runner = std::make_unique<Runner>();
  std::lock_guard<std::mutex> starting(runner->starting);
  {
    std::lock_guard<std::mutex> lock(liveMutex);
    ++liveThreads;
  }
  try {
    runner->thread = std::thread([this, gate = &runner->starting] {
      { std::lock_guard<std::mutex> started(*gate); }
      Run();
    });
  } catch (const std::system_error& error) {
    {
      std::lock_guard<std::mutex> lock(liveMutex);
      --liveThreads;
    }
    throw EThread(std::string("Thread creation error: ") + error.what());
  }
  runner_ = std::move(runner);
}

void TThread::Run() {
  currentThread = this;
  try {
    Execute();
  } catch (...) {
    // The body's own failure ends the thread; nobody is there to report it to.
  }
  DoTerminate();
  currentThread = nullptr;
  if (FreeOnTerminate()) {
    runner_->thread.detach();
    delete this;
  }
  // Notified under the lock: once a waiter is through, this thread touches
  // nothing of the class library any more, which may then be torn down.
  std::lock_guard<std::mutex> lock(liveMutex);
  --liveThreads;
  liveChanged.notify_all();
}

void TThread::WaitFor() {
  if (runner_ && runner_->thread.joinable())
    runner_->thread.join();
}

TThread* TThread::Current() {
  return currentThread;
}

void TThread::WaitForAllEnded() {
  std::unique_lock<std::mutex> lock(liveMutex);
  liveChanged.wait(lock, [] { return liveThreads == 0; });
}

void TThread::Synchronize(const std::function<void()>& method) {
  if (IsMainThread()) {
    method();
    return;
  }
  SyncCall call;
  call.method = &method;
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(syncMutex);
    syncQueue.push_back(&call);
    wake = wakeMainThread;
  }
  if (wake)
    wake();
  const auto lookUntil = std::chrono::steady_clock::now() + kLookBeforeSleep;
  while (!call.done.load(std::memory_order_acquire) &&
         std::chrono::steady_clock::now() < lookUntil) {
    std::this_thread::yield();
  }
  if (!call.done.load(std::memory_order_acquire)) {
    std::unique_lock<std::mutex> lock(syncMutex);
    call.sleeping = true;
    syncDone.wait(lock, [&call] { return call.done.load(std::memory_order_acquire); });
  }
  if (call.error)
    std::rethrow_exception(call.error);
}

bool CheckSynchronize() {
  bool ran = false;
  for (;;) {
    SyncCall* call;
    {
      std::lock_guard<std::mutex> lock(syncMutex);
      if (syncQueue.empty())
        return ran;
      call = syncQueue.front();
      syncQueue.pop_front();
    }
    std::exception_ptr error;
    try {
      (*call->method)();
    } catch (...) {
      error = std::current_exception();
    }
    bool sleeping;
    {
      // The call lives on the worker's stack: once done is set it may be
      // gone, so nothing of it is touched after this.
      std::lock_guard<std::mutex> lock(syncMutex);
      call->error = error;
      sleeping = call->sleeping;
      call->done.store(true, std::memory_order_release);
    }
    if (sleeping)
      syncDone.notify_all();
    ran = true;
  }
}

void SetWakeMainThread(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(syncMutex);
  wakeMainThread = std::move(wake);
}

bool IsMainThread() {
  std::lock_guard<std::mutex> lock(mainThreadMutex);
  return std::this_thread::get_id() == mainThreadId;
}

void SetMainThread() {
  std::lock_guard<std::mutex> lock(mainThreadMutex);
  mainThreadId = std::this_thread::get_id();
}
