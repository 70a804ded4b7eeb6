#pragma once
// A screenshot in memory: 8-bit RGB pixels, row by row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "e2e/rig/geometry.h"

namespace ninefold::e2e {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height)
      : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
  Rgb at(Point p) const { return at(p.x, p.y); }
  void set(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }

  // The part of this image inside `area`, given in this image's coordinates.
  Image crop(Rect area) const;
  std::size_t count(Rgb colour) const;
  bool contains(Rgb colour) const { return count(colour) > 0; }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  std::size_t index(int x, int y) const { return std::size_t(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace ninefold::e2e
