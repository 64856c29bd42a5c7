// The run parameters: how the window hands a run to the click worker and the
// worker hands its progress back. The window writes the settings when a run
// starts; they stay as they are until that run's FinishRun.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class TMyThread;

extern std::int32_t clickCount;
extern std::int32_t clickInterval;
extern bool autostopOn;
extern std::int32_t autostopEvery;
extern std::int32_t fixedPause;
extern std::int32_t randomPauses;
extern std::vector<std::int32_t> intervals;
extern std::int32_t intervalCount;
extern std::int32_t pauseTime;
extern std::uint32_t buttonDownFlag;
extern std::uint32_t buttonUpFlag;
extern std::string statusText;
// Written by the UI thread's handlers, read by the worker's countdown.
extern std::atomic<bool> hotKeyStart;
// The worker of the active run; empty while idle. UI thread only.
extern TMyThread* MyThread;
