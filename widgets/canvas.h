#pragma once
// Where controls paint. The form paints its pictures and labels into a back
// buffer over the part of the window that needs it, then shows that part.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/picture.h"
#include "widgets/types.h"

namespace widgets {

struct TFont {
  std::string name = "MS Sans Serif";
  int size = 8;  // points
  TColor colour = clWindowText;
  friend bool operator==(const TFont&, const TFont&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Everything drawn is cut to the clip rectangle.
  virtual void setClip(const Rect& clip) = 0;
  virtual void fillRect(const Rect& rect, TColor colour) = 0;
  virtual void drawPicture(const Picture& picture, Point topLeft) = 0;
  // One line, left-aligned at the top of `box`, cut off at its edges; no
  // background.
  virtual void drawText(std::string_view text, const Rect& box, const TFont& font) = 0;
};

// A canvas over 32-bit 0x00RRGGBB pixels (the layout of a top-down 32-bit
// DIB). Pictures and fills are drawn here; text needs a font renderer, which
// the system's canvas adds.
class PixelCanvas : public Canvas {
 public:
  PixelCanvas(std::uint32_t* pixels, int width, int height);

  void setClip(const Rect& clip) override;
  void fillRect(const Rect& rect, TColor colour) override;
  void drawPicture(const Picture& picture, Point topLeft) override;
  void drawText(std::string_view, const Rect&, const TFont&) override {}

  std::uint32_t pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }

 protected:
  // Turns a colour, system colours included, into a pixel value.
  virtual std::uint32_t resolve(TColor colour) const;
  // Called before the pixels are written directly.
  virtual void beforePixelWrite() {}
  const Rect& clip() const { return clip_; }

 private:
  std::uint32_t* pixels_;
  int width_;
  int height_;
  Rect clip_;
};

}  // namespace widgets
