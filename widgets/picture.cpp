/*
 * Converts a bitmap once, so that drawing needs no further colour comparison.
 */
#include "widgets/picture.h"

namespace widgets {

Picture::Picture(const Bitmap& bitmap, bool transparent)
    : width_(bitmap.width()), height_(bitmap.height()), transparent_(transparent) {
  pixels_.reserve(bitmap.pixels().size());
  for (Rgb c : bitmap.pixels()) pixels_.push_back(packPixel(c));
  // An empty bitmap must leave here: it has no bottom-left pixel to read below.
  if (!transparent_ || pixels_.empty()) return;

  const std::uint32_t leftOut = packPixel(bitmap.pixel(0, height_ - 1));
  drawn_.reserve(pixels_.size());
  for (std::uint32_t p : pixels_) drawn_.push_back(p != leftOut ? 1 : 0);
}

}  // namespace widgets
