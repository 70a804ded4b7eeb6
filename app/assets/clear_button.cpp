#include "app/assets/clear_button.h"

#include <cmath>

#include "app/assets/keyed_glyph.h"
#include "app/assets/raster.h"

namespace assets {
namespace {

const Vec2 centre{6.5, 6.5};
constexpr double radius = 6.6;

// A shallow dome: brightest in the middle, falling off to a dark rim, with
// the light's glint a little towards the upper left.
Sample knob(Vec2 p) {
  const double r = length(p - centre) / radius;
  if (r >= 1) return {{}, 0};
  const double falloff = std::pow(r, 1.8);
  const double glint = std::exp(-length(p - (centre + Vec2{-1.2, -1.4})) * 0.6);
  const double rim = smoothstep(1.0, 0.82, r);
  return {grey((mix(175, 45, falloff) + 35 * glint) * mix(0.1, 1, rim)), 1};
}

// The cross is drawn pixel by pixel, unblended, so that its colour is exact.
bool onCross(int x, int y) {
  const bool inside = x >= 4 && x <= 9 && y >= 4 && y <= 9;
  return inside && (x == y || x + y == clearButtonSize - 1);
}

// Beside the cross, a little of its colour over the knob softens its
// staircase edges.
widgets::Rgb softened(widgets::Rgb knob) {
  auto blend = [](std::uint8_t under, std::uint8_t over) {
    return static_cast<std::uint8_t>((under * 3 + over * 2) / 5);
  };
  return {blend(knob.r, clearCrossColour.r), blend(knob.g, clearCrossColour.g),
          blend(knob.b, clearCrossColour.b)};
}

bool besideCross(int x, int y) {
  return !onCross(x, y) &&
         (onCross(x - 1, y) || onCross(x + 1, y) || onCross(x, y - 1) || onCross(x, y + 1));
}

}  // namespace

widgets::Bitmap drawClearButton() {
  widgets::Bitmap button = keyedGlyph(Raster(clearButtonSize, clearButtonSize, 6, knob));
  for (int y = 0; y < clearButtonSize; ++y) {
    for (int x = 0; x < clearButtonSize; ++x) {
      if (onCross(x, y)) {
        button.setPixel(x, y, clearCrossColour);
      } else if (besideCross(x, y)) {
        button.setPixel(x, y, softened(button.pixel(x, y)));
      }
    }
  }
  return button;
}

}  // namespace assets
