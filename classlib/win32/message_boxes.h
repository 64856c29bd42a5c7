// The message boxes that are open.
#pragma once

// Ends every open message box: the window they belong to has been closed
// under them, and the program ends. WM_QUIT ends a modal loop, which posts
// it again for the loop around it.
void EndOpenMessageBoxes();
