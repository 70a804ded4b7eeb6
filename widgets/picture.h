#pragma once
// A picture as the controls draw it: the stored 24-bit bitmap, already in
// the pixel form of the back buffer, and, for a transparent picture, which
// pixels are left out (those of exactly the colour of the bottom-left pixel).

#include <cstdint>
#include <vector>

#include "widgets/bitmap.h"

namespace widgets {

class Picture {
 public:
  Picture() = default;
  Picture(const Bitmap& bitmap, bool transparent);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }

  // 0x00RRGGBB per pixel, top-down rows.
  const std::uint32_t* row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  // For a transparent picture: 1 where the pixel is drawn.
  const std::uint8_t* drawnRow(int y) const {
    return drawn_.data() + static_cast<std::size_t>(y) * width_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  bool transparent_ = false;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint8_t> drawn_;
};

constexpr std::uint32_t packPixel(Rgb c) {
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

}  // namespace widgets
