// The screen's logical resolution. Layouts are made at 96 pixels per inch;
// places, sizes and fonts are scaled to the screen in proportion.
#pragma once

// Reads the system resolution once (the program is DPI aware by manifest).
void InitDpi();

// A length at 96 DPI on this screen, and back.
int Scale(int value);
int Unscale(int value);
