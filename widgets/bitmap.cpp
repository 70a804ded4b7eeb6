/*
 * Converts pictures between pixels in memory and the 24-bit BMP and DIB layouts. Both decoders
 * pass the info header through readInfoHeader, which checks it and yields a DibLayout, and then
 * hand that layout and the bytes from the pixel offset on to readPixels. They differ in where the
 * offset comes from: decodeBmpFile reads it from the file header, decodeDib adds up the header and
 * colour table sizes. Encoding runs once through a Writer that appends the fields in file order.
 * Input that the decoders refuse ends in reject, which throws std::runtime_error.
 */
#include "widgets/bitmap.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace widgets {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint16_t bitsPerPixel = 24;
constexpr std::uint32_t uncompressed = 0;  // BI_RGB
// 96 pixels per inch, the density the window is laid out for.
constexpr std::int32_t pixelsPerMetre = 3780;
// Far beyond any picture of ours, and small enough that no size computation
// below can overflow.
constexpr std::int64_t largestSide = 1 << 15;

[[noreturn]] void reject(const std::string& why) { throw std::runtime_error("bitmap: " + why); }

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t u8(std::size_t at) const { return need(at, 1)[0]; }
  std::uint32_t u16(std::size_t at) const {
    auto b = need(at, 2);
    return b[0] | (std::uint32_t{b[1]} << 8);
  }
  std::uint32_t u32(std::size_t at) const {
    auto b = need(at, 4);
    return b[0] | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
           (std::uint32_t{b[3]} << 24);
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

 private:
  std::span<const std::uint8_t> need(std::size_t at, std::size_t count) const {
    // Comparing the remaining length, rather than at + count, keeps the test right for an offset
    // near the top of size_t, where the sum would wrap. The order counts too: the subtraction is
    // valid only once at is known to lie within the span.
    if (at > bytes_.size() || bytes_.size() - at < count) reject("truncated header");
    return bytes_.subspan(at, count);
  }

  std::span<const std::uint8_t> bytes_;
};

class Writer {
 public:
  void u16(std::uint32_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    u16(value >> 16);
  }
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
  void byte(std::uint8_t value) { bytes_.push_back(value); }

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Rounds the row's bytes up to a multiple of 4: width 5 gives 15 bytes, (15 + 3) / 4 = 4, so 16;
// width 4 gives 12 and stays 12.
std::size_t rowStride(std::int64_t width) {
  return static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
}

// What a BITMAPINFOHEADER says about the pixels that follow it.
struct DibLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  std::size_t headerSize = 0;
  std::size_t colourTableSize = 0;
  std::size_t pixelBytes = 0;
};

DibLayout readInfoHeader(std::span<const std::uint8_t> dib) {
  Reader in(dib);
  DibLayout layout;
  const std::uint32_t size = in.u32(0);
  // Later header versions (V4, V5) start with the same fields.
  if (size < infoHeaderSize) reject("not a BITMAPINFOHEADER");
  // With at least 40 bytes now known to be present, none of the field reads below, the last at
  // offset 32, can run past the end.
  if (size > dib.size()) reject("truncated header");
  layout.headerSize = size;

  const std::int64_t width = in.i32(4);
  const std::int64_t signedHeight = in.i32(8);
  // Held in 64 bits because the lowest 32-bit height has no positive 32-bit counterpart; here it
  // becomes 2147483648 and is rejected as too large.
  const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
  if (width <= 0 || height == 0) reject("empty picture");
  if (width > largestSide || height > largestSide) reject("picture too large");
  if (in.u16(12) != 1) reject("more than one plane");
  if (in.u16(14) != bitsPerPixel) reject("not 24 bits per pixel");
  if (in.u32(16) != uncompressed) reject("compressed");

  const std::uint32_t coloursUsed = in.u32(32);
  if (coloursUsed > 256) reject("colour table too large");
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.topDown = signedHeight < 0;
  layout.colourTableSize = std::size_t{coloursUsed} * 4;
  layout.pixelBytes = rowStride(width) * static_cast<std::size_t>(height);
  return layout;
}

Bitmap readPixels(const DibLayout& layout, std::span<const std::uint8_t> pixels) {
  // This one check covers every read in the loop, the padding of the last row included; bytes
  // beyond pixelBytes are ignored.
  if (pixels.size() < layout.pixelBytes) reject("truncated pixels");
  Bitmap bitmap(layout.width, layout.height);
  const std::size_t stride = rowStride(layout.width);
  for (int row = 0; row < layout.height; ++row) {
    // Stored row 0 of a bottom-up picture of height 3 lands at y = 2, and row 2 at y = 0.
    const int y = layout.topDown ? row : layout.height - 1 - row;
    const std::uint8_t* bgr = pixels.data() + stride * static_cast<std::size_t>(row);
    for (int x = 0; x < layout.width; ++x, bgr += 3) {
      bitmap.setPixel(x, y, Rgb{bgr[2], bgr[1], bgr[0]});
    }
  }
  return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Rgb fill) : width_(width), height_(height) {
  // Must come before the casts below, which would turn a negative side into a huge count. A zero
  // side passes and gives a picture without pixels.
  if (width < 0 || height < 0) throw std::invalid_argument("bitmap: negative size");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::size_t Bitmap::indexOf(int x, int y) const {
  // Testing the final index alone would not do: in a picture 4 wide, x = 5, y = 0 would address
  // pixel (1, 1).
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("bitmap: pixel outside the picture");
  }
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

Rgb Bitmap::pixel(int x, int y) const { return pixels_[indexOf(x, y)]; }

void Bitmap::setPixel(int x, int y, Rgb colour) { pixels_[indexOf(x, y)] = colour; }

std::vector<std::uint8_t> encodeBmpFile(const Bitmap& bitmap) {
  if (bitmap.width() == 0 || bitmap.height() == 0) {
    throw std::invalid_argument("bitmap: an empty picture has no BMP form");
  }
  const std::size_t stride = rowStride(bitmap.width());
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(bitmap.height());
  const std::size_t pixelOffset = fileHeaderSize + infoHeaderSize;

  Writer out;
  out.byte('B');
  out.byte('M');
  // For a 2 by 2 picture the stride is 8, the pixels take 16 bytes and the file 54 + 16 = 70.
  out.u32(static_cast<std::uint32_t>(pixelOffset + pixelBytes));
  out.u16(0);  // reserved
  out.u16(0);
  out.u32(static_cast<std::uint32_t>(pixelOffset));

  out.u32(infoHeaderSize);
  out.i32(bitmap.width());
  out.i32(bitmap.height());  // positive: rows bottom-up
  out.u16(1);                // planes
  out.u16(bitsPerPixel);
  out.u32(uncompressed);
  out.u32(static_cast<std::uint32_t>(pixelBytes));
  out.i32(pixelsPerMetre);
  out.i32(pixelsPerMetre);
  out.u32(0);  // colours used: no colour table
  out.u32(0);  // colours important: all

  const std::size_t padding = stride - static_cast<std::size_t>(bitmap.width()) * 3;
  for (int y = bitmap.height() - 1; y >= 0; --y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const Rgb colour = bitmap.pixel(x, y);
      out.byte(colour.b);
      out.byte(colour.g);
      out.byte(colour.r);
    }
    for (std::size_t i = 0; i < padding; ++i) out.byte(0);
  }
  return out.take();
}

Bitmap decodeBmpFile(std::span<const std::uint8_t> file) {
  Reader in(file);
  if (in.u8(0) != 'B' || in.u8(1) != 'M') reject("not a BMP file");
  // Reading up to byte 13 also proves that the file header is complete.
  const std::size_t pixelOffset = in.u32(10);
  const auto dib = file.subspan(std::min(fileHeaderSize, file.size()));
  const DibLayout layout = readInfoHeader(dib);
  if (pixelOffset < fileHeaderSize + layout.headerSize || pixelOffset > file.size()) {
    reject("pixel offset outside the file");
  }
  return readPixels(layout, file.subspan(pixelOffset));
}

Bitmap decodeDib(std::span<const std::uint8_t> dib) {
  const DibLayout layout = readInfoHeader(dib);
  const std::size_t pixelOffset = layout.headerSize + layout.colourTableSize;
  if (pixelOffset > dib.size()) reject("truncated colour table");
  return readPixels(layout, dib.subspan(pixelOffset));
}

}  // namespace widgets
