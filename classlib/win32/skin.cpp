/*
 * Keeps the one skin that all drawing shares and turns class-library colours into Windows ones.
 * LoadSkin replaces its values in place, so a reference from CurrentSkin sees the new skin after a
 * later load. If nothing was loaded before the first use, CurrentSkin loads the defaults.
 */
#include "skin.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "controls.h"

namespace {

Skin current;
bool loaded = false;

using Description = std::map<std::string, std::string>;

COLORREF ColorAt(const Description& description, const char* key, COLORREF fallback) {
  auto found = description.find(key);
  if (found == description.end())
    return fallback;
  const std::string& text = found->second;
  if (text.size() != 7 || text[0] != '#')
    return fallback;
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
  // Parsing stops at the first character that is no hex digit, so "#12G456" gives the fallback.
  if (end != text.c_str() + 7)
    return fallback;
  // The text has red first but a COLORREF has red in its low byte, so the parts are taken out and
  // reordered: "#3F6E9E" becomes 0x009E6E3F.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The text must be a number to its end and lie in `low` .. `high`; otherwise the fallback is used,
// not the nearest limit. For a caption height of 14 .. 48, "60" and "20px" both give 20.
int MetricAt(const Description& description, const char* key, int fallback, int low, int high) {
  auto found = description.find(key);
  if (found == description.end())
    return fallback;
  char* end = nullptr;
  const long value = std::strtol(found->second.c_str(), &end, 10);
  if (end == found->second.c_str() || *end != '\0' || value < low || value > high) {
    return fallback;
  }
  return static_cast<int>(value);
}

Skin Read(const Description& d) {
  Skin s;
  s.face = ColorAt(d, "face", RGB(0xD9, 0xDE, 0xE6));
  s.text = ColorAt(d, "text", RGB(0x1F, 0x2B, 0x3A));
  s.frame = ColorAt(d, "frame", RGB(0x4A, 0x5F, 0x78));
  s.caption = ColorAt(d, "caption", RGB(0x3D, 0x56, 0x73));
  s.captionInactive = ColorAt(d, "caption.inactive", RGB(0x8D, 0x9C, 0xAF));
  s.captionText = ColorAt(d, "caption.text", RGB(0xFF, 0xFF, 0xFF));
  s.captionTextInactive = ColorAt(d, "caption.text.inactive", RGB(0xE3, 0xE8, 0xEF));
  // This default and the next are blended from the caption colour just read, so they follow a skin
  // that sets only "caption"; that colour must be read first.
  s.captionButtonHot =
      ColorAt(d, "caption.button.hot", Blend(s.caption, RGB(0xFF, 0xFF, 0xFF), 0.2));
  s.captionButtonPressed =
      ColorAt(d, "caption.button.pressed", Blend(s.caption, RGB(0, 0, 0), 0.25));
  s.captionCloseHot = ColorAt(d, "caption.close.hot", RGB(0xC4, 0x3D, 0x3D));
  s.buttonFace = ColorAt(d, "button.face", RGB(0xE9, 0xED, 0xF3));
  s.buttonHot = ColorAt(d, "button.hot", RGB(0xF5, 0xF8, 0xFC));
  s.buttonPressed = ColorAt(d, "button.pressed", RGB(0xC4, 0xCE, 0xDB));
  s.buttonBorder = ColorAt(d, "button.border", RGB(0x7A, 0x88, 0x9B));
  s.buttonText = ColorAt(d, "button.text", RGB(0x1F, 0x2B, 0x3A));
  s.buttonTextDisabled = ColorAt(d, "button.text.disabled", RGB(0x98, 0xA3, 0xB1));
  s.editFace = ColorAt(d, "edit.face", RGB(0xFF, 0xFF, 0xFF));
  s.editBorder = ColorAt(d, "edit.border", RGB(0x8E, 0x98, 0xA5));
  s.editText = ColorAt(d, "edit.text", RGB(0x00, 0x00, 0x00));
  s.editFaceDisabled = ColorAt(d, "edit.face.disabled", RGB(0xED, 0xEF, 0xF2));
  s.groupCaption = ColorAt(d, "group.caption", RGB(0xC7, 0xD3, 0xE2));
  s.groupCaptionText = ColorAt(d, "group.caption.text", RGB(0x23, 0x36, 0x4D));
  s.groupBorder = ColorAt(d, "group.border", RGB(0x92, 0xA1, 0xB4));
  // Needs face and editFace to be read already.
  s.scrollTrack = ColorAt(d, "scrollbar.track", Blend(s.face, s.editFace, 0.45));
  s.accent = ColorAt(d, "accent", RGB(0x3F, 0x6E, 0x9E));
  s.frameWidth = MetricAt(d, "frame.width", 3, 1, 12);
  s.captionHeight = MetricAt(d, "caption.height", 20, 14, 48);
  return s;
}

}  // namespace

void LoadSkin(const TbsCompressedStoredSkin* stored) {
  current = Read(stored != nullptr ? stored->Description : Description());
  loaded = true;
}

const Skin& CurrentSkin() {
  if (!loaded)
    LoadSkin(nullptr);
  return current;
}

COLORREF ColorOf(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  // A clear high bit means a plain colour, already in COLORREF order. A set one means a system
  // colour index in the low byte: 0x8000000F is index 15, COLOR_BTNFACE, and gives the skin's
  // face.
  if ((value & 0x80000000u) == 0)
    return static_cast<COLORREF>(value & 0x00FFFFFFu);
  const int index = static_cast<int>(value & 0xFFu);
  switch (index) {
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
      return CurrentSkin().text;
    case COLOR_BTNFACE:
      return CurrentSkin().face;
    default:
      return GetSysColor(index);
  }
}

COLORREF Blend(COLORREF a, COLORREF b, double amount) {
  // Adding 0.5 before the cut rounds to the nearest value: 0 to 255 by 0.5 gives 128.
  auto mix = [amount](int x, int y) { return static_cast<int>(x + (y - x) * amount + 0.5); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

HBRUSH BrushOf(COLORREF color) {
  // The cache keeps each handle and hands it out again, so callers must not delete the brush.
  static std::map<COLORREF, HBRUSH> brushes;
  auto found = brushes.find(color);
  if (found != brushes.end())
    return found->second;
  HBRUSH brush = CreateSolidBrush(color);
  brushes[color] = brush;
  return brush;
}
