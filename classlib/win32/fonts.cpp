/*
 * Turns a font description into a GDI font in two steps: FaceFor picks a face that exists here as
 * an outline, and Make creates the font or returns the one it made before. FittingFont repeats the
 * second step at shrinking sizes until the caller's test passes. Faces, fonts and line heights are
 * cached for good in function statics without a lock, so the code relies on being called from one
 * thread.
 */
#include "fonts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "dpi.h"
#include "text.h"

namespace {

// Faces of about the width of each asked-for face, best first. The last,
// DejaVu Sans Condensed, is what Wine finds through fontconfig on a plain
// Linux system.
const std::map<std::wstring, std::vector<std::wstring>> kFallbacks = {
    {L"MS Sans Serif", {L"Microsoft Sans Serif", L"Tahoma", L"Liberation Sans"}},
    {L"Arial", {L"Arial", L"Liberation Sans", L"Arimo"}},
    {L"Comic Sans MS", {L"Comic Sans MS", L"Comic Neue"}},
};
const std::vector<std::wstring> kLastResorts = {L"Tahoma", L"DejaVu Sans Condensed",
                                                L"DejaVu Sans"};

int CALLBACK NoteOutlineFace(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found) {
  // The enumeration passes the address of the caller's flag through as `found`. Returning 1 keeps
  // it going, so a bitmap variant listed first does not hide an outline one.
  if ((type & RASTER_FONTTYPE) == 0)
    *reinterpret_cast<bool*>(found) = true;
  return 1;
}

bool OutlineFaceExists(const std::wstring& face) {
  static std::map<std::wstring, bool> known;
  auto cached = known.find(face);
  if (cached != known.end())
    return cached->second;
  bool found = false;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // Copies at most LF_FACESIZE - 1 characters and adds no terminator; the zeroed structure
  // supplies it.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  EnumFontFamiliesExW(MeasuringDc(), &wanted, NoteOutlineFace, reinterpret_cast<LPARAM>(&found), 0);
  known[face] = found;
  return found;
}

std::wstring FaceFor(const std::wstring& asked) {
  std::vector<std::wstring> candidates;
  // A face listed in kFallbacks is tried only if its own list names it: "Arial" is, "MS Sans
  // Serif" is not.
  auto fallbacks = kFallbacks.find(asked);
  if (fallbacks != kFallbacks.end()) {
    candidates = fallbacks->second;
  } else {
    candidates.push_back(asked);
  }
  candidates.insert(candidates.end(), kLastResorts.begin(), kLastResorts.end());
  for (const std::wstring& face : candidates) {
    if (OutlineFaceExists(face))
      return face;
  }
  return asked;
}

// lfHeight in screen pixels: negative for the character height, positive for
// the cell height, as the class library means its Height.
HFONT Make(const std::wstring& face, int height, bool bold, int charset) {
  using Key = std::tuple<std::wstring, int, bool, int>;
  // Fonts in here are never deleted, and LineHeightOf depends on that: it caches heights by
  // handle, and a handle reused for another font would bring back the wrong height.
  static std::map<Key, HFONT> fonts;
  const Key key{face, height, bold, charset};
  auto found = fonts.find(key);
  if (found != fonts.end())
    return found->second;
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  description.lfCharSet = static_cast<BYTE>(charset);
  description.lfOutPrecision = OUT_TT_PRECIS;
  description.lfQuality = CLEARTYPE_QUALITY;
  face.copy(description.lfFaceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&description);
  // The stock font is cached under the key as well, so a failed creation is not tried again.
  if (font == nullptr)
    font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts[key] = font;
  return font;
}

}  // namespace

HFONT FontOf(const TFont& font) {
  return Make(FaceFor(Widen(font.Name)), Scale(font.Height), font.Bold, font.Charset);
}

HFONT FittingFont(const TFont& font, const std::function<bool(HDC)>& fits) {
  const std::wstring face = FaceFor(Widen(font.Name));
  const int asked = Scale(font.Height);
  const int sign = asked < 0 ? -1 : 1;
  const int largest = std::abs(asked);
  // An asked height of -16 tries -16, -15, -14, -13 and -12; the sign is kept because it decides
  // between character and cell height. The lower bound of 1 keeps the loop from reaching height 0,
  // which GDI takes as a request for its default size.
  const int smallest = std::max(1, largest * 3 / 4);
  HDC dc = MeasuringDc();
  HFONT chosen = nullptr;
  for (int size = largest; size >= smallest; --size) {
    chosen = Make(face, sign * size, font.Bold, font.Charset);
    HGDIOBJ previous = SelectObject(dc, chosen);
    const bool fit = fits(dc);
    // The measuring DC is shared, so it gets its earlier font back before the next size or the
    // return.
    SelectObject(dc, previous);
    if (fit)
      break;
  }
  return chosen;
}

HFONT FittingFont(const TFont& font, const std::vector<std::wstring>& texts, int width,
                  int height) {
  return FittingFont(font, [&](HDC dc) {
    for (const std::wstring& text : texts) {
      const SIZE extent = TextExtent(dc, text);
      if (extent.cx > width || extent.cy > height)
        return false;
    }
    return true;
  });
}

SIZE TextExtent(HDC dc, const std::wstring& text) {
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  // An empty string has no extent of its own, so it is given the height of a line and keeps width
  // 0.
  if (text.empty())
    extent.cy = LineHeightOf(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)));
  return extent;
}

int LineHeightOf(HFONT font) {
  static std::map<HFONT, int> heights;
  auto found = heights.find(font);
  if (found != heights.end())
    return found->second;
  HGDIOBJ previous = SelectObject(MeasuringDc(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(MeasuringDc(), &metrics);
  SelectObject(MeasuringDc(), previous);
  heights[font] = metrics.tmHeight;
  return metrics.tmHeight;
}

HDC MeasuringDc() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}
