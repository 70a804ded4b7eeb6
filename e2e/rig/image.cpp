/*
 * Cuts a part out of a screenshot and counts the pixels of one exact colour.
 */
#include "e2e/rig/image.h"

#include <algorithm>
#include <stdexcept>

namespace ninefold::e2e {

Image Image::crop(Rect area) const {
  // at() and set() check no bounds, so this must. An area ending exactly at width_ passes.
  if (area.x < 0 || area.y < 0 || area.right() > width_ || area.bottom() > height_) {
    throw std::out_of_range("crop area outside the image");
  }
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) part.set(x, y, at(area.x + x, area.y + y));
  }
  return part;
}

std::size_t Image::count(Rgb colour) const {
  return std::size_t(std::count(pixels_.begin(), pixels_.end(), colour));
}

}  // namespace ninefold::e2e
