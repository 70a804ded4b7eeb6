/*
 * Turns the program's colours and fonts into GDI values and owns the objects made for them. A font
 * is looked up by name and size and stays until the cache is destroyed, while a brush is replaced
 * as soon as another colour is asked of it. Callers borrow the handles and must not delete them.
 */
#include "widgets/win32/gdi_resources.h"

#include "widgets/win32/text_codec.h"

namespace widgets::win32 {

COLORREF resolveColour(TColor colour) {
  if (isSystemColour(colour)) return GetSysColor(systemColourIndex(colour));
  return RGB(redOf(colour), greenOf(colour), blueOf(colour));
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

// Fonts are sized for 96 pixels per inch: 8 points are 11 pixels of
// character height whatever the screen says.
HFONT FontCache::font(const TFont& font) {
  const auto key = std::make_pair(font.name, font.size);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // The minus sign makes GDI match the character height instead of the cell height; 9 points give
  // -12.
  const int height = -MulDiv(font.size, 96, 72);
  const std::wstring face = widenUtf8(font.name);
  HFONT created = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, face.c_str());
  fonts_.emplace(key, created);
  return created;
}

Brush::~Brush() {
  if (brush_) DeleteObject(brush_);
}

// The handle handed out for one colour is deleted when a different colour is requested, so it must
// be out of use by then.
HBRUSH Brush::of(COLORREF colour) {
  if (brush_ && colour == colour_) return brush_;
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(colour);
  colour_ = colour;
  return brush_;
}

}  // namespace widgets::win32
