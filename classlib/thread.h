// Threads: a body run on a thread of its own, a terminate request, freeing on
// termination and a synchronous call into the UI thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "sysutils.h"

// The system could not make a thread.
class EThread : public Exception {
 public:
  using Exception::Exception;
};

class TThread {
 public:
  // Makes a thread object of class T and, unless `createSuspended`, starts
  // its body at once. Raises EThread when the system refuses the thread.
  template <class T, class... Args>
  static T* Create(bool createSuspended, Args&&... args) {
    std::unique_ptr<T> thread(new T(std::forward<Args>(args)...));
    if (!createSuspended)
      thread->Start();
    return thread.release();
  }
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts the body of a thread made suspended.
  void Start();
  // Sets the terminate request; nothing clears it.
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }

  bool FreeOnTerminate() const { return freeOnTerminate_.load(); }
  void SetFreeOnTerminate(bool value) { freeOnTerminate_.store(value); }

  // Waits for the body of a thread that does not free itself to end.
  void WaitFor();

  // The thread object whose body runs on the calling thread, or null.
  static TThread* Current();

  // Blocks until every thread object has ended and, where it frees itself,
  // has been destroyed.
  static void WaitForAllEnded();

 protected:
  TThread();

  // The body.
  virtual void Execute() = 0;
  // The end notification, run on the thread after the body has returned.
  virtual void DoTerminate() {}

  // Runs `method` on the UI thread and returns once it has finished there.
  // An error that `method` raises is raised again here.
  void Synchronize(const std::function<void()>& method);

 private:
  struct Runner;
  void Run();

  std::atomic<bool> terminated_{false};
  std::atomic<bool> freeOnTerminate_{false};
  std::unique_ptr<Runner> runner_;
};

// Run on the UI thread: runs the synchronous calls that wait for it. Returns
// whether any ran. A worker's synchronous call waits until the UI thread gets
// here: before the message loop starts and after it has ended nobody does, so
// the program ends its runs while it still handles messages.
bool CheckSynchronize();
// The backend's way of waking the UI thread when a synchronous call waits.
void SetWakeMainThread(std::function<void()> wake);
// Whether the calling thread is the UI thread (the one that started the program
// or last called SetMainThread).
bool IsMainThread();
void SetMainThread();
