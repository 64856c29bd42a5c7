// Our skin: the colours and metrics the window is drawn with. They come from
// the skin description that the layout keeps (the form's stored skin), each
// read with a built-in default, so a missing skin or key still gives the
// same finished look.
//
// Keys read (colours as #RRGGBB, metrics in pixels at 96 DPI):
//   face                    background of the window, panels and groups
//   text                    text of labels and radio items (the system's
//                           window and button text colours)
//   frame                   the window frame
//   frame.width             width of the window frame
//   caption                 caption bar of the active window
//   caption.inactive        caption bar of an inactive window
//   caption.text            caption text of the active window
//   caption.text.inactive   caption text of an inactive window
//   caption.height          height of the caption bar
//   caption.button.hot      caption button under the pointer
//   caption.button.pressed  caption button held down
//   caption.close.hot       close button under the pointer or held down
//   button.face             push buttons, check boxes' hover, scroll bar thumb
//   button.hot              push button under the pointer
//   button.pressed          push button held down
//   button.border           push button and scroll bar borders
//   button.text             push button text
//   button.text.disabled    text of disabled buttons, radio items, check boxes
//   edit.face               edits, the memo, check and radio boxes
//   edit.border             their borders
//   edit.text               their text
//   edit.face.disabled      a disabled edit
//   group.caption           caption bar of groups
//   group.caption.text      its text
//   group.border            frame of groups
//   scrollbar.track         the scroll bar's track
//   accent                  focus marks, check marks, radio dots
#pragma once

#include "controls.h"
#include "win32.h"

class TbsCompressedStoredSkin;

struct Skin {
  COLORREF face, text, frame, caption, captionInactive, captionText, captionTextInactive;
  COLORREF captionButtonHot, captionButtonPressed, captionCloseHot;
  COLORREF buttonFace, buttonHot, buttonPressed, buttonBorder, buttonText, buttonTextDisabled;
  COLORREF editFace, editBorder, editText, editFaceDisabled;
  COLORREF groupCaption, groupCaptionText, groupBorder;
  COLORREF scrollTrack, accent;
  int frameWidth, captionHeight;  // at 96 DPI
};

// Reads the skin that draws the window from now on; null: the defaults.
void LoadSkin(const TbsCompressedStoredSkin* stored);
const Skin& CurrentSkin();

// A class-library colour: an RGB value as it is; the system's text and face
// colours as the skin has them, so that the skin's texts stay legible
// whatever colours the system uses; other system colours the system's.
COLORREF ColorOf(TColor color);

// `a` moved towards `b` by `amount` (0 .. 1).
COLORREF Blend(COLORREF a, COLORREF b, double amount);

// A solid brush of the colour, kept for the life of the program.
HBRUSH BrushOf(COLORREF color);
