/*
 * Defines the state that window and worker share without a lock; the plain run values rely on
 * thread start and Synchronize for their order.
 */
#include "run_parameters.h"

std::int32_t clickCount = 0;
std::int32_t clickInterval = 0;
bool autostopOn = false;
std::int32_t autostopEvery = 0;
std::int32_t fixedPause = 0;
std::int32_t randomPauses = 0;
std::vector<std::int32_t> intervals;
std::int32_t intervalCount = 0;
std::int32_t pauseTime = 0;
std::uint32_t buttonDownFlag = 0;
std::uint32_t buttonUpFlag = 0;
std::string statusText;
std::atomic<bool> hotKeyStart{false};
TMyThread* MyThread = nullptr;
