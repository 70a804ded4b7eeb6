#include "app/assets/keyed_glyph.h"

#include <algorithm>

namespace assets {
namespace {

constexpr std::uint8_t darkestShown = 3;

}  // namespace

widgets::Bitmap keyedGlyph(const Canvas& canvas, double threshold) {
  widgets::Bitmap glyph(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Sample& sample = canvas.at(x, y);
      if (sample.cover < threshold) continue;
      widgets::Rgb colour = toRgb(sample.colour);
      if (std::max({colour.r, colour.g, colour.b}) < darkestShown) {
        colour = {darkestShown, darkestShown, darkestShown};
      }
      glyph.setPixel(x, y, colour);
    }
  }
  return glyph;
}

}  // namespace assets
