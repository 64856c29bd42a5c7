// How a worker's synchronous call wakes the UI thread.
#pragma once

// Wakes the UI thread if it waits in the backend's own message loop; false
// when it does not (it is busy, or in a loop of the system's), and the call
// has to come with a posted message.
bool SignalWaitingUiThread();
