/*
 * Copies well-covered pixels into a new bitmap and leaves the others untouched as background.
 */
#include "app/assets/keyed_glyph.h"

#include <algorithm>

namespace assets {
namespace {

constexpr std::uint8_t darkestShown = 3;

}  // namespace

widgets::Bitmap keyedGlyph(const Raster& raster, double threshold) {
  widgets::Bitmap glyph(raster.width(), raster.height());
  for (int y = 0; y < raster.height(); ++y) {
    for (int x = 0; x < raster.width(); ++x) {
      const Sample& sample = raster.at(x, y);
      if (sample.cover < threshold) continue;
      widgets::Rgb colour = toRgb(sample.colour);
      // Only colours with every channel below 3 are lifted, so {0, 0, 2} becomes {3, 3, 3} but {0,
      // 0, 5} stays.
      if (std::max({colour.r, colour.g, colour.b}) < darkestShown) {
        colour = {darkestShown, darkestShown, darkestShown};
      }
      glyph.setPixel(x, y, colour);
    }
  }
  return glyph;
}

}  // namespace assets
