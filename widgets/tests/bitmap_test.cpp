/*
 * Takes encoded pictures apart byte by byte, patches them and decodes them again to check the BMP
 * and DIB readers. One test pins the encoder's layout with a literal file; the others use encoder
 * output as raw material, so their offsets rest on that layout. A DIB here is a file without its
 * file header, which lets one table of header damages serve both decoders. The last test leaves
 * the codec and checks the limits of Bitmap itself.
 */
#include "widgets/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace widgets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An offset within the DIB is the file offset less these 14 bytes: pixels at 54 in the file are at
// 40 in the DIB.
constexpr std::size_t infoHeaderAt = 14;

// Stores the low 16 bits, low byte first, and drops the rest: 0x1234 becomes 34 12. The vector
// must already reach past at + 1, as operator[] does not grow it.
void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A negative number cast to unsigned arrives as two's complement: -3 is stored as FD FF FF FF.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, value & 0xFFFF);
  put16(bytes, at + 2, value >> 16);
}

// Every pixel a different colour, so that swapped channels, rows or columns
// show.
Bitmap patterned(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts keep the low 8 bits, so wide pictures wrap: at x = 7, y = 0 the red value 259 is
      // stored as 3.
      bitmap.setPixel(
          x, y,
          Rgb{static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + 1),
              static_cast<std::uint8_t>(x * 11 + y * 7 + 2)});
    }
  }
  return bitmap;
}

Bytes dibOf(const Bitmap& bitmap) {
  const Bytes file = encodeBmpFile(bitmap);
  return Bytes(file.begin() + infoHeaderAt, file.end());
}

// The same picture with its rows stored top row first, as a negative height
// says.
Bytes topDownDibOf(const Bitmap& bitmap) {
  Bytes dib = dibOf(bitmap);
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16.
  const std::size_t stride = (static_cast<std::size_t>(bitmap.width()) * 3 + 3) / 4 * 4;
  const std::size_t rows = static_cast<std::size_t>(bitmap.height());
  Bytes flipped(dib.begin(), dib.begin() + 40);
  // The test comes before the decrement, so the unsigned counter still visits row 0 and then
  // stops.
  for (std::size_t row = rows; row-- > 0;) {
    const auto start = dib.begin() + 40 + static_cast<std::ptrdiff_t>(row * stride);
    flipped.insert(flipped.end(), start, start + static_cast<std::ptrdiff_t>(stride));
  }
  put32(flipped, 8, static_cast<std::uint32_t>(-bitmap.height()));
  return flipped;
}

TEST(BmpFile, WritesTheStandardLayout) {
  Bitmap bitmap(2, 2);
  bitmap.setPixel(0, 0, {1, 2, 3});
  bitmap.setPixel(1, 0, {4, 5, 6});
  bitmap.setPixel(0, 1, {7, 8, 9});
  bitmap.setPixel(1, 1, {10, 11, 12});
  // Each row of 6 bytes is padded to 8, so the image size is 16 and the file size 54 + 16 = 70.
  // The resolution 0x0EC4 is 3780 pixels per metre.
  const Bytes expected = {
      'B',  'M',  70, 0,  0,    0,    0, 0, 0,  0, 54, 0, 0, 0,  // file header
      40,   0,    0,  0,  2,    0,    0, 0, 2,  0, 0,  0,        // size, width, height
      1,    0,    24, 0,  0,    0,    0, 0, 16, 0, 0,  0,        // planes, bpp, BI_RGB, image size
      0xC4, 0x0E, 0,  0,  0xC4, 0x0E, 0, 0,                      // 96 pixels per inch
      0,    0,    0,  0,  0,    0,    0, 0,                      // no colour table
      9,    8,    7,  12, 11,   10,   0, 0,                      // bottom row first, BGR, padded
      3,    2,    1,  6,  5,    4,    0, 0,
  };
  EXPECT_EQ(encodeBmpFile(bitmap), expected);
}

TEST(BmpFile, RoundTripsEveryRowPadding) {
  // Widths 1, 2, 3 and 4 need 1, 2, 3 and 0 bytes of padding, which covers each possible
  // remainder.
  for (const auto& [width, height] :
       {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 7}, {400, 300}}) {
    const Bitmap bitmap = patterned(width, height);
    EXPECT_EQ(decodeBmpFile(encodeBmpFile(bitmap)), bitmap) << width << " x " << height;
  }
}

TEST(BmpFile, FindsThePixelsWhereTheHeaderSays) {
  const Bitmap bitmap = patterned(3, 2);
  Bytes file = encodeBmpFile(bitmap);
  file.insert(file.begin() + 54, {0xAA, 0xBB, 0xCC, 0xDD});  // a gap some writers leave
  // The pixel offset moves from 54 to 58, while the size field still says 78 for a file of 82
  // bytes; the picture must be read all the same.
  put32(file, 10, 58);
  EXPECT_EQ(decodeBmpFile(file), bitmap);
}

TEST(BmpFile, CannotHoldAnEmptyPicture) {
  EXPECT_THROW(encodeBmpFile(Bitmap(0, 3)), std::invalid_argument);
}

// One way to spoil an intact image: the function edits the bytes in place, and the text names the
// case when an expectation fails.
struct Damage {
  const char* what;
  std::function<void(Bytes&)> apply;
};

// Damage to the BITMAPINFOHEADER or the pixels; offsets within the DIB.
const Damage dibDamages[] = {
    {"32 bits per pixel", [](Bytes& d) { put16(d, 14, 32); }},
    {"8 bits per pixel", [](Bytes& d) { put16(d, 14, 8); }},
    {"1 bit per pixel", [](Bytes& d) { put16(d, 14, 1); }},
    {"RLE compression", [](Bytes& d) { put32(d, 16, 1); }},
    {"bit fields", [](Bytes& d) { put32(d, 16, 3); }},
    {"two planes", [](Bytes& d) { put16(d, 12, 2); }},
    {"core header", [](Bytes& d) { put32(d, 0, 12); }},
    {"header larger than the data", [](Bytes& d) { put32(d, 0, 4000); }},
    {"header cut short", [](Bytes& d) { d.resize(26); }},
    {"nothing at all", [](Bytes& d) { d.clear(); }},
    {"last pixel byte missing", [](Bytes& d) { d.pop_back(); }},
    {"zero width", [](Bytes& d) { put32(d, 4, 0); }},
    {"negative width", [](Bytes& d) { put32(d, 4, static_cast<std::uint32_t>(-3)); }},
    {"zero height", [](Bytes& d) { put32(d, 8, 0); }},
    {"smallest height", [](Bytes& d) { put32(d, 8, 0x80000000u); }},
    {"absurd width", [](Bytes& d) { put32(d, 4, 0x7FFFFFFFu); }},
    {"absurd height", [](Bytes& d) { put32(d, 8, 1u << 24); }},
    {"more rows than stored", [](Bytes& d) { put32(d, 8, 3); }},
    {"huge colour table", [](Bytes& d) { put32(d, 32, 0x40000000u); }},
};

// Damage to the file header; offsets within the file.
const Damage fileDamages[] = {
    {"wrong magic", [](Bytes& f) { f[1] = 'A'; }},
    {"file header only", [](Bytes& f) { f.resize(infoHeaderAt); }},
    {"pixels past the end", [](Bytes& f) { put32(f, 10, 5000); }},
    {"pixels inside the header", [](Bytes& f) { put32(f, 10, 20); }},
};

TEST(BmpFile, RejectsWhatItCannotRead) {
  // At 3 x 2 the rows take 12 bytes each, 24 in all, so a header claiming 3 rows asks for 36 bytes
  // that are not there.
  const Bytes intact = encodeBmpFile(patterned(3, 2));
  for (const Damage& damage : dibDamages) {
    // Each case starts from a fresh copy, so that damages do not add up.
    Bytes dib(intact.begin() + infoHeaderAt, intact.end());
    damage.apply(dib);
    // The file header goes back on unharmed, so the refusal has to come from the damaged DIB
    // behind it.
    Bytes file(intact.begin(), intact.begin() + infoHeaderAt);
    file.insert(file.end(), dib.begin(), dib.end());
    EXPECT_THROW(decodeBmpFile(file), std::runtime_error) << damage.what;
  }
  for (const Damage& damage : fileDamages) {
    Bytes file = intact;
    damage.apply(file);
    EXPECT_THROW(decodeBmpFile(file), std::runtime_error) << damage.what;
  }
}

TEST(Dib, RejectsWhatItCannotRead) {
  for (const Damage& damage : dibDamages) {
    Bytes dib = dibOf(patterned(3, 2));
    damage.apply(dib);
    EXPECT_THROW(decodeDib(dib), std::runtime_error) << damage.what;
  }
}

TEST(Dib, ReadsBothRowOrders) {
  const Bitmap bitmap = patterned(5, 3);
  EXPECT_EQ(decodeDib(dibOf(bitmap)), bitmap);
  EXPECT_EQ(decodeDib(topDownDibOf(bitmap)), bitmap);
}

TEST(Dib, SkipsAColourTable) {
  const Bitmap bitmap = patterned(2, 2);
  Bytes dib = dibOf(bitmap);
  // Two entries of 4 bytes push the pixels from 40 to 48. The count at offset 32 must say so, as a
  // DIB has no pixel offset to tell it.
  dib.insert(dib.begin() + 40, {1, 2, 3, 0, 4, 5, 6, 0});
  put32(dib, 32, 2);
  EXPECT_EQ(decodeDib(dib), bitmap);
}

TEST(Bitmap, RefusesPixelsOutsideThePicture) {
  Bitmap bitmap(3, 2, Rgb{9, 9, 9});
  // The last pixel of a 3 x 2 picture is (2, 1); an x equal to the width is already outside.
  EXPECT_EQ(bitmap.pixel(2, 1), (Rgb{9, 9, 9}));
  EXPECT_THROW(bitmap.pixel(3, 0), std::out_of_range);
  EXPECT_THROW(bitmap.setPixel(0, -1, Rgb{}), std::out_of_range);
  EXPECT_THROW(Bitmap(-1, 2), std::invalid_argument);
}

}  // namespace
}  // namespace widgets
