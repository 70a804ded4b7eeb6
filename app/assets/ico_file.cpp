/*
 * Serialises one indexed image into the bytes of an icon file. encodeIcoFile checks the icon
 * first, then appends directory, header, palette and masks strictly in file order through a single
 * Writer. The sizes stored near the front are computed beforehand, so they must agree with what
 * writeMasks later emits.
 */
#include "app/assets/ico_file.h"

#include <stdexcept>

namespace assets {
namespace {

constexpr std::uint32_t directorySize = 6 + 16;
constexpr std::uint32_t infoHeaderSize = 40;

// Appends little-endian values to a vector it does not own, which must outlive it. The wider
// writes are built from u8, low byte first.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void u8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void u16(std::uint32_t value) {
    u8(value & 0xFF);
    u8(value >> 8);
  }
  void u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    u16(value >> 16);
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// Rounds a row up to whole 32-bit units: 14 pixels take 16 bytes at 8 bits, and 4 bytes at 1 bit.
std::uint32_t rowBytes(int pixels, int bitsPerPixel) {
  return static_cast<std::uint32_t>((pixels * bitsPerPixel + 31) / 32 * 4);
}

void writeInfoHeader(Writer& out, const IndexedIcon& icon, std::uint32_t maskBytes) {
  out.u32(infoHeaderSize);
  out.u32(static_cast<std::uint32_t>(icon.size));
  out.u32(static_cast<std::uint32_t>(icon.size * 2));  // colour mask and AND mask
  out.u16(1);                                          // planes
  out.u16(8);                                          // bits per pixel
  out.u32(0);                                          // BI_RGB
  out.u32(maskBytes);
  // Density and colour counts stay 0, as icons require: 8 bits per pixel
  // imply the full 256-colour palette.
  for (int field = 0; field < 4; ++field) out.u32(0);
}

void writeMasks(Writer& out, const IndexedIcon& icon) {
  const int size = icon.size;
  // Rows go out last to first because the format is bottom-up while the icon's vectors are
  // top-down.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const auto at = static_cast<std::size_t>(y * size + x);
      out.u8(icon.transparent[at] ? 0 : icon.indices[at]);
    }
    for (auto i = static_cast<std::uint32_t>(size); i < rowBytes(size, 8); ++i) out.u8(0);
  }
  for (int y = size - 1; y >= 0; --y) {
    for (std::uint32_t byte = 0; byte < rowBytes(size, 1); ++byte) {
      std::uint32_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = static_cast<int>(byte) * 8 + bit;
        if (x < size && icon.transparent[static_cast<std::size_t>(y * size + x)]) {
          // The leftmost pixel takes the highest bit. Bits past the right edge stay 0 as padding.
          bits |= 0x80u >> bit;
        }
      }
      out.u8(bits);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> encodeIcoFile(const IndexedIcon& icon) {
  const auto pixels = static_cast<std::size_t>(icon.size * icon.size);
  if (icon.size <= 0 || icon.size > 256 || icon.indices.size() != pixels ||
      icon.transparent.size() != pixels) {
    throw std::invalid_argument("ico: inconsistent icon");
  }
  if (!(icon.palette[0] == widgets::Rgb{}))
    throw std::invalid_argument("ico: index 0 must be black");
  const auto size = static_cast<std::uint32_t>(icon.size);
  // For a 32-pixel icon the masks take (32 + 4) * 32 = 1152 bytes, and the image 40 + 1024 + 1152
  // = 2216.
  const std::uint32_t maskBytes = (rowBytes(icon.size, 8) + rowBytes(icon.size, 1)) * size;
  const std::uint32_t imageBytes = infoHeaderSize + 256 * 4 + maskBytes;

  std::vector<std::uint8_t> bytes;
  Writer out(bytes);
  out.u16(0);  // reserved
  out.u16(1);  // an icon, not a cursor
  out.u16(1);  // one image
  // A byte cannot hold 256, so the format stores that size as 0.
  out.u8(size == 256 ? 0 : size);
  out.u8(size == 256 ? 0 : size);
  out.u8(0);   // 256 colours or more
  out.u8(0);   // reserved
  out.u16(1);  // planes
  out.u16(8);  // bits per pixel
  out.u32(imageBytes);
  out.u32(directorySize);

  writeInfoHeader(out, icon, maskBytes);
  for (const widgets::Rgb& colour : icon.palette) {
    out.u8(colour.b);
    out.u8(colour.g);
    out.u8(colour.r);
    out.u8(0);
  }
  writeMasks(out, icon);
  return bytes;
}

}  // namespace assets
