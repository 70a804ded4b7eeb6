#pragma once
// The ICO file of a single 256-colour icon image with its transparency
// mask: the form windres embeds and LoadIcon reads.

#include <array>
#include <cstdint>
#include <vector>

#include "widgets/bitmap.h"

namespace assets {

struct IndexedIcon {
  int size = 0;  // width and height in pixels
  std::array<widgets::Rgb, 256> palette{};
  std::vector<std::uint8_t> indices;  // top-down, row-major palette indices
  std::vector<bool> transparent;      // top-down, row-major
};

// ICONDIR, one ICONDIRENTRY, then BITMAPINFOHEADER (with the doubled height
// that covers both masks), the palette, the 8-bit colour mask and the 1-bit
// AND mask, each bottom-up with rows padded to 4 bytes. Transparent pixels
// are written with colour index 0, which must be black, so that the screen
// shows through unchanged.
std::vector<std::uint8_t> encodeIcoFile(const IndexedIcon& icon);

}  // namespace assets
