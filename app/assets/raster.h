#pragma once
// The drawing surface of the asset generator: pictures are described as a
// function from a point to a colour, sampled several times inside every pixel
// and averaged, which anti-aliases every edge without per-shape coverage code.

#include <functional>
#include <numbers>

#include "widgets/bitmap.h"

namespace assets {

inline constexpr double degrees = std::numbers::pi / 180;

struct Vec2 {
  double x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double length(Vec2 a);
Vec2 normalized(Vec2 a);
Vec2 rotated(Vec2 a, double radians);

// Channels on the 0..255 scale, unclamped while drawing.
struct Colour {
  double r = 0, g = 0, b = 0;
};

inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour operator*(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Colour grey(double value) { return {value, value, value}; }
Colour mix(Colour a, Colour b, double t);

double clamp01(double t);
double mix(double a, double b, double t);
double smoothstep(double edge0, double edge1, double x);

// What a picture shows at one point: a colour and how much of the point the
// drawn shapes cover (1 for an opaque picture).
struct Sample {
  Colour colour;
  double cover = 1;
};

using Shader = std::function<Sample(Vec2)>;

// The average of a picture over each pixel: `grid` x `grid` samples per
// pixel. Pixel (x, y) is centred on the point (x, y).
class Raster {
 public:
  Raster(int width, int height, int grid, const Shader& shader);

  int width() const { return width_; }
  int height() const { return height_; }
  const Sample& at(int x, int y) const;

  // Rounded to whole channel values.
  widgets::Bitmap toBitmap() const;

 private:
  int width_, height_;
  std::vector<Sample> samples_;
};

widgets::Rgb toRgb(Colour colour);

}  // namespace assets
