/*
 * Supplies the vector and blending arithmetic for drawing, and turns a shader into averaged
 * samples. The Raster constructor does all the shading; at and toBitmap just read the stored
 * results, and rounding to bytes waits until toRgb.
 */
#include "app/assets/raster.h"

#include <algorithm>
#include <cmath>

namespace assets {

double length(Vec2 a) { return std::hypot(a.x, a.y); }

Vec2 normalized(Vec2 a) {
  const double size = length(a);
  return size > 0 ? a * (1 / size) : Vec2{};
}

// With y growing downwards, a positive angle turns clockwise on screen: (1, 0) by 90 degrees gives
// (0, 1).
Vec2 rotated(Vec2 a, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

Colour mix(Colour a, Colour b, double t) { return a * (1 - t) + b * t; }

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Edges may be given in falling order to get a falling curve, but must differ, as their difference
// is the divisor.
double smoothstep(double edge0, double edge1, double x) {
  const double t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Raster::Raster(int width, int height, int grid, const Shader& shader)
    : width_(width), height_(height), samples_(static_cast<std::size_t>(width * height)) {
  const double weight = 1.0 / (grid * grid);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Sample sum{{}, 0};
      for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
          const Sample s = shader({x + (i + 0.5) / grid - 0.5, y + (j + 0.5) / grid - 0.5});
          // Colour is summed regardless of cover, so black samples outside a shape darken its edge
          // pixels.
          sum.colour = sum.colour + s.colour * weight;
          sum.cover += s.cover * weight;
        }
      }
      samples_[static_cast<std::size_t>(y * width + x)] = sum;
    }
  }
}

const Sample& Raster::at(int x, int y) const {
  return samples_.at(static_cast<std::size_t>(y * width_ + x));
}

widgets::Rgb toRgb(Colour colour) {
  auto channel = [](double v) {
    // Clamping comes first so that 300 becomes 255 instead of wrapping.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

widgets::Bitmap Raster::toBitmap() const {
  widgets::Bitmap bitmap(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) bitmap.setPixel(x, y, toRgb(at(x, y).colour));
  }
  return bitmap;
}

}  // namespace assets
