#include "widgets/win32/dib_canvas.h"

#include <stdexcept>

#include "widgets/win32/text_codec.h"

namespace widgets::win32 {

std::unique_ptr<DibCanvas> DibCanvas::create(int width, int height, FontCache& fonts) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) throw std::runtime_error("Out of system resources");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // Text leaves the picture between its strokes as it was.
  SetBkMode(dc, TRANSPARENT);
  return std::unique_ptr<DibCanvas>(
      new DibCanvas(static_cast<std::uint32_t*>(bits), width, height, dc, bitmap, previous, fonts));
}

DibCanvas::DibCanvas(std::uint32_t* pixels, int width, int height, HDC dc, HBITMAP bitmap,
                     HGDIOBJ previous, FontCache& fonts)
    : PixelCanvas(pixels, width, height),
      width_(width),
      height_(height),
      dc_(dc),
      bitmap_(bitmap),
      previousBitmap_(previous),
      fonts_(fonts) {}

DibCanvas::~DibCanvas() {
  if (previousFont_) SelectObject(dc_, previousFont_);
  // A bitmap cannot be deleted while a device context has it selected, so the original goes back
  // first and the bitmap goes last.
  SelectObject(dc_, previousBitmap_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

std::uint32_t DibCanvas::resolve(TColor colour) const {
  // COLORREF has red in the low byte, the bitmap's pixels have blue there: pure red 0x0000FF
  // becomes 0xFF0000.
  const COLORREF c = resolveColour(colour);
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Drawn as DrawText draws a single line at the top left of its box, without
// its measuring of the line first (under Wine, DrawText costs some 60 %
// more in a tight loop): the text from the box's corner, cut to the box and
// the clip.
void DibCanvas::drawText(std::string_view text, const Rect& box, const TFont& font) {
  const Rect area = box.intersect(clip());
  if (area.empty() || text.empty()) return;
  selectFont(fonts_.font(font));
  SetTextColor(dc_, resolveColour(font.colour));
  const std::wstring wide = widenAnsi(text);
  const RECT cut{area.left, area.top, area.right, area.bottom};
  ExtTextOutW(dc_, box.left, box.top, ETO_CLIPPED, &cut, wide.c_str(),
              static_cast<UINT>(wide.size()), nullptr);
}

// A font stays selected until another is wanted: under Wine every
// selection realises the font again, and the X11 driver then reads the X
// resources for its antialiasing each time (on a display without any, it
// looks for ~/.Xdefaults files twice a selection).
void DibCanvas::selectFont(HFONT wanted) {
  if (wanted == selectedFont_) return;
  HGDIOBJ before = SelectObject(dc_, wanted);
  // Only the first selection hands back the context's own font; later ones return fonts selected
  // here.
  if (!previousFont_) previousFont_ = before;
  selectedFont_ = wanted;
}

void DibCanvas::present(HDC target, const Rect& area) {
  GdiFlush();
  BitBlt(target, area.left, area.top, area.width(), area.height(), dc_, area.left, area.top,
         SRCCOPY);
}

}  // namespace widgets::win32
