/*
 * Writes an image as an 8-bit RGB PNG: the pixels are flattened into bytes, a pointer is set to
 * each row, and libpng writes them in one call. Failures, from opening the file to the final
 * flush, end in std::runtime_error.
 */
#include "e2e/rig/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ninefold::e2e {
namespace {

// Lets unique_ptr close the file on each way out, exceptions included.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// 8-bit RGB rows, top to bottom.
std::vector<png_byte> rgbRows(const Image& image) {
  std::vector<png_byte> bytes;
  bytes.reserve(static_cast<std::size_t>(image.width()) * image.height() * 3);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb pixel = image.at(x, y);
      bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue});
    }
  }
  return bytes;
}

}  // namespace

void writePng(const Image& image, const std::filesystem::path& pngFile) {
  const std::string name = pngFile.string();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot open " + name + " for writing");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, as a null `png` leaves `info` null too.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start on " + name);
  }
  // Both vectors are made before setjmp: a long jump runs no destructors, so one created after it
  // could leak or worse.
  std::vector<png_byte> bytes = rgbRows(image);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // Three bytes a pixel: at width 400, row 2 starts at byte 2400.
    rows[y] = bytes.data() + y * static_cast<std::size_t>(image.width()) * 3;
  }
  // libpng reports its failures by a long jump back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write " + name);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes may still wait in stdio's buffer, so a full disk can show up only here;
  // FileCloser ignores what fclose returns.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + name);
}

}  // namespace ninefold::e2e
