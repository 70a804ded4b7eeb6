#pragma once
// A 24-bit picture in memory and its two stored forms: the BMP file, as the
// asset generator writes it, and the bare DIB of an RT_BITMAP resource, from
// which the window loads its pictures. Both are read and written byte by byte
// in little-endian order, so the codec behaves the same on any host.

#include <cstdint>
#include <span>
#include <vector>

namespace widgets {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// Top-down, row-major pixels; (0,0) is the top-left pixel.
class Bitmap {
 public:
  Bitmap() = default;
  // Throws std::invalid_argument for a negative size.
  Bitmap(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }

  // Both throw std::out_of_range outside the picture.
  Rgb pixel(int x, int y) const;
  void setPixel(int x, int y, Rgb colour);

  const std::vector<Rgb>& pixels() const { return pixels_; }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  std::size_t indexOf(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

// BITMAPFILEHEADER + BITMAPINFOHEADER, 24 bits per pixel, BI_RGB, rows
// bottom-up and padded to 4 bytes. Throws std::invalid_argument for an empty
// picture, which the format cannot hold.
std::vector<std::uint8_t> encodeBmpFile(const Bitmap& bitmap);

// Reads the file form written above (bottom-up or top-down rows). Throws
// std::runtime_error for any other kind of BMP and for damaged data.
Bitmap decodeBmpFile(std::span<const std::uint8_t> file);

// Reads a BITMAPINFOHEADER followed by its pixels, as an RT_BITMAP resource
// holds a picture (no file header): 24 bits per pixel, BI_RGB, bottom-up or
// top-down. Throws std::runtime_error for anything else.
Bitmap decodeDib(std::span<const std::uint8_t> dib);

}  // namespace widgets
