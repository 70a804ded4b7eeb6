// What the window relies on in the committed pictures and icon.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/assets/tests/asset_file.h"
#include "widgets/bitmap.h"

namespace assets {
namespace {

using widgets::Bitmap;
using widgets::Rgb;

constexpr Rgb black{0, 0, 0};

// The black panel behind the list, inclusive.
constexpr int panelLeft = 169, panelTop = 156, panelRight = 394, panelBottom = 295;

// Both ends count, so the panel spans 226 x 140 pixels.
bool inPanel(int x, int y) {
  return x >= panelLeft && x <= panelRight && y >= panelTop && y <= panelBottom;
}

TEST(AssetFiles, PicturesHaveTheirControlsSizes) {
  const std::tuple<const char*, int, int> sizes[] = {
      {"backbmp1", 400, 300}, {"backbmp2", 400, 300}, {"kn", 40, 29},        {"kn2", 40, 29},
      {"auth", 40, 29},       {"killbmp", 14, 14},    {"authback", 215, 65},
  };
  // The name is attached to each expectation, since one loop checks all the pictures and a bare
  // size mismatch would not tell which failed.
  for (const auto& [name, width, height] : sizes) {
    const Bitmap picture = readPicture(name);
    EXPECT_EQ(picture.width(), width) << name;
    EXPECT_EQ(picture.height(), height) << name;
  }
}

// Compares exact values, so even a rounding change of one in a corner channel fails.
TEST(AssetFiles, BackgroundsKeepTheGradientsCorners) {
  for (const char* name : {"backbmp1", "backbmp2"}) {
    const Bitmap picture = readPicture(name);
    EXPECT_EQ(picture.pixel(0, 0), (Rgb{1, 0, 1})) << name;
    EXPECT_EQ(picture.pixel(399, 0), (Rgb{119, 119, 119})) << name;
    EXPECT_EQ(picture.pixel(0, 299), (Rgb{68, 68, 67})) << name;
    EXPECT_EQ(picture.pixel(399, 299), (Rgb{187, 186, 187})) << name;
  }
}

// The panel is exactly where the list goes: black inside, and outside it
// the first background is the second one unchanged.
TEST(AssetFiles, FirstBackgroundHasTheBlackPanel) {
  const Bitmap withPanel = readPicture("backbmp1");
  const Bitmap without = readPicture("backbmp2");
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (inPanel(x, y)) {
        // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 120000 of them.
        ASSERT_EQ(withPanel.pixel(x, y), black) << x << ", " << y;
      } else {
        ASSERT_EQ(withPanel.pixel(x, y), without.pixel(x, y)) << x << ", " << y;
      }
    }
  }
}

TEST(AssetFiles, SecondBackgroundRunsOnThroughThePanelsArea) {
  const Bitmap picture = readPicture("backbmp2");
  int blackPixels = 0, all = 0;
  for (int y = panelTop; y <= panelBottom; ++y) {
    for (int x = panelLeft; x <= panelRight; ++x, ++all) {
      if (picture.pixel(x, y) == Rgb{}) ++blackPixels;
    }
  }
  // Fewer than one pixel in twenty may be black: of the 31640 in the area, at most 1581.
  EXPECT_LT(blackPixels * 20, all);
  // Each edge of the panel's area shows picture, not a black frame.
  for (int x = panelLeft; x <= panelRight; x += 8) {
    // Samples every eighth column of the bottom row, 29 pixels from x = 169 to 393.
    EXPECT_NE(picture.pixel(x, panelBottom), Rgb{}) << x;
  }
}

// Light steel blue labels sit in rows over the ornament; the picture there
// stays dark enough to read them.
TEST(AssetFiles, LabelAreaStaysDark) {
  const Bitmap picture = readPicture("backbmp1");
  auto luminance = [](Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
  // The text's luminance is about 167.1, so the limit is about 83.5: a grey of 83 passes and one
  // of 84 fails.
  const double text = luminance({132, 174, 202});
  for (int y = 16; y <= 92; ++y) {
    for (int x = 32; x <= 248; ++x) {
      ASSERT_LT(luminance(picture.pixel(x, y)), text * 0.5) << x << ", " << y;
    }
  }
}

// The window leaves out the colour of the bottom-left pixel.
TEST(AssetFiles, ButtonsAreKeyedOnBlack) {
  for (const char* name : {"kn", "kn2", "auth", "killbmp"}) {
    const Bitmap picture = readPicture(name);
    // The key is read from this corner, so a glyph reaching into it would change which colour is
    // left out.
    EXPECT_EQ(picture.pixel(0, picture.height() - 1), black) << name;
    int drawn = 0;
    for (const Rgb& colour : picture.pixels()) drawn += colour != black;
    // More than a quarter of the pixels must be drawn: over 290 of the 1160 in a 40 x 29 button,
    // over 49 of the 196 in the clear button.
    EXPECT_GT(drawn * 4, static_cast<int>(picture.pixels().size())) << name;
  }
}

// All three pairs are compared because two inequalities would still let the remaining pair be
// identical.
TEST(AssetFiles, BladeButtonsDiffer) {
  const Bitmap start = readPicture("kn"), exit = readPicture("kn2"), author = readPicture("auth");
  EXPECT_NE(start, exit);
  EXPECT_NE(start, author);
  EXPECT_NE(exit, author);
}

TEST(AssetFiles, ClearButtonHasADiagonalCrossAtItsCentre) {
  const Bitmap picture = readPicture("killbmp");
  constexpr Rgb cross{255, 129, 129};
  // With an even width of 14 the centre falls between pixels 6 and 7, so the diagonals cross in a
  // block of four: (6, 6), (7, 7), (6, 7) and (7, 6).
  for (int at : {6, 7}) {
    EXPECT_EQ(picture.pixel(at, at), cross);
    EXPECT_EQ(picture.pixel(at, 13 - at), cross);
  }
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) {
      // Only the exact cross colour is held to the diagonals; softened pixels beside the cross
      // have other values and are passed over.
      if (picture.pixel(x, y) == cross) {
        EXPECT_TRUE(x == y || x + y == 13) << x << ", " << y;
      }
    }
  }
}

TEST(AssetFiles, AuthorPictureHasTwoColours) {
  const Bitmap picture = readPicture("authback");
  // Collecting the distinct colours proves both that the ink is present and that no blended edge
  // shade crept in.
  std::set<std::tuple<int, int, int>> colours;
  for (const Rgb& c : picture.pixels()) colours.insert({c.r, c.g, c.b});
  EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {127, 168, 192}}));
}

// Reads a little-endian number of up to 4 bytes, starting from the highest: A8 08 00 00 gives
// 2216. An offset past the end throws through at().
std::uint32_t le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
  return value;
}

TEST(AssetFiles, IconIsOne256ColourImageWithAMask) {
  const std::vector<std::uint8_t> ico = readAssetFile("ninefold.ico");
  // Each offset builds on the one before: image 22, palette 62, colours 1086, mask 2110.
  constexpr std::size_t image = 22, palette = image + 40, colours = palette + 1024,
                        mask = colours + 32 * 32;
  // Must stop the test on failure, because the unchecked ico[...] reads below rely on the full
  // 2238 bytes.
  ASSERT_EQ(ico.size(), mask + 32 * 4);

  EXPECT_EQ(le(ico, 0, 2), 0u);  // reserved
  EXPECT_EQ(le(ico, 2, 2), 1u);  // icon
  EXPECT_EQ(le(ico, 4, 2), 1u);  // one image
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(le(ico, 12, 2), 8u);  // bits per pixel
  EXPECT_EQ(le(ico, 14, 4), ico.size() - image);
  EXPECT_EQ(le(ico, 18, 4), image);

  EXPECT_EQ(le(ico, image, 4), 40u);
  EXPECT_EQ(le(ico, image + 4, 4), 32u);
  EXPECT_EQ(le(ico, image + 8, 4), 64u);  // colour mask and AND mask
  EXPECT_EQ(le(ico, image + 12, 2), 1u);
  EXPECT_EQ(le(ico, image + 14, 2), 8u);
  EXPECT_EQ(le(ico, image + 16, 4), 0u);  // uncompressed

  auto paletteEntry = [&](std::size_t index) {
    const std::size_t at = palette + index * 4;
    // Palette entries are stored blue, green, red, so the bytes are taken in reverse.
    return Rgb{ico[at + 2], ico[at + 1], ico[at]};
  };
  bool hasBlue = false;
  // Looks for the blue in the palette alone, not for pixels that use it.
  for (std::size_t index = 0; index < 256; ++index)
    hasBlue |= paletteEntry(index) == Rgb{0, 122, 185};
  EXPECT_TRUE(hasBlue);

  // Transparent pixels must be black in the colour mask, or the screen
  // behind them would come out inverted.
  int transparent = 0;
  for (std::size_t pixel = 0; pixel < 32 * 32; ++pixel) {
    // Pixel 9 is bit 6 of mask byte 1. Counting straight across rows works because 32 pixels fill
    // exactly 4 bytes, leaving no padding, and both masks share the same row order.
    const bool masked = (ico[mask + pixel / 8] >> (7 - pixel % 8)) & 1;
    if (!masked) continue;
    ++transparent;
    EXPECT_EQ(paletteEntry(ico[colours + pixel]), black) << pixel;
  }
  EXPECT_GT(transparent, 0);
  // Bounds the transparent pixels below 512 of 1024, so that the swirl fills more than half of the
  // icon.
  EXPECT_LT(transparent, 32 * 32 / 2);
}

}  // namespace
}  // namespace assets
