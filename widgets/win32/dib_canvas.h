#pragma once
// The back buffer of a container window: a 32-bit DIB section, into which
// pictures are copied directly and text is drawn by GDI, then shown part by
// part as the window asks for repaints.

#include <windows.h>

#include <memory>

#include "widgets/canvas.h"
#include "widgets/win32/gdi_resources.h"

namespace widgets::win32 {

class DibCanvas : public PixelCanvas {
 public:
  static std::unique_ptr<DibCanvas> create(int width, int height, FontCache& fonts);
  ~DibCanvas() override;

  int width() const { return width_; }
  int height() const { return height_; }

  void drawText(std::string_view text, const Rect& box, const TFont& font) override;
  // Copies `area` of the buffer to the same place of `target`.
  void present(HDC target, const Rect& area);

 protected:
  std::uint32_t resolve(TColor colour) const override;
  // GDI may still hold text it has not drawn into the buffer yet.
  void beforePixelWrite() override { GdiFlush(); }

 private:
  DibCanvas(std::uint32_t* pixels, int width, int height, HDC dc, HBITMAP bitmap, HGDIOBJ previous,
            FontCache& fonts);
  void selectFont(HFONT wanted);

  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previousBitmap_;
  FontCache& fonts_;
  HFONT selectedFont_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;  // the DC's own, put back before it goes
};

}  // namespace widgets::win32
