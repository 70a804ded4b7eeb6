#pragma once
// Fonts and colours as GDI wants them, made once and kept for the run.

#include <windows.h>

#include <map>
#include <string>

#include "widgets/canvas.h"

namespace widgets::win32 {

COLORREF resolveColour(TColor colour);

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  HFONT font(const TFont& font);

 private:
  std::map<std::pair<std::string, int>, HFONT> fonts_;
};

// A solid brush that follows a colour.
class Brush {
 public:
  Brush() = default;
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  ~Brush();

  HBRUSH of(COLORREF colour);

 private:
  HBRUSH brush_ = nullptr;
  COLORREF colour_ = 0;
};

}  // namespace widgets::win32
