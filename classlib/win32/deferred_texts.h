// Texts that may change before every click (the status line, the caption,
// the taskbar title) reach their windows through here. Each new window text
// costs the system a round of work and a repaint, so the texts are shown at
// most once a frame; those that change faster wait for the frame's end and
// are shown together, the latest of each.
#pragma once

class DeferredText {
 public:
  // Puts the current text into the window.
  virtual void ShowText() = 0;

 protected:
  ~DeferredText();
};

// The text of `target` changed.
void DeferText(DeferredText& target);
// Shows the waiting texts if their frame has come, else sets the timer for
// it. Called at the end of each turn of the UI thread.
void ShowDueTexts();
// The application window's frame timer (kFrameTimer) went off.
void FrameTimerFired();

constexpr unsigned kFrameTimer = 1;
