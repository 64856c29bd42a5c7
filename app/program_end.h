#pragma once

// Closing the window while a run is active stops that run as "STOP" does and
// handles messages until its last window steps (stop status, FinishRun) have
// run, so the window and both hotkeys still exist for them and no button is
// left down. The window is hidden meanwhile.
void StopRunForExit();
