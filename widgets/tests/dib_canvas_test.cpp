#include "widgets/win32/dib_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace widgets::win32 {
namespace {

constexpr int canvasWidth = 200, canvasHeight = 40;
const TFont small{.size = 8, .colour = clBlack};
const TFont large{.size = 16, .colour = rgbColour(200, 0, 0)};

std::vector<std::uint32_t> pixelsOf(const DibCanvas& canvas, const Rect& area) {
  GdiFlush();
  std::vector<std::uint32_t> pixels;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) pixels.push_back(canvas.pixel(x, y));
  }
  return pixels;
}

struct Fixture {
  FontCache fonts;
  std::unique_ptr<DibCanvas> canvas = DibCanvas::create(canvasWidth, canvasHeight, fonts);
  Fixture() {
    canvas->setClip({0, 0, canvasWidth, canvasHeight});
    canvas->fillRect({0, 0, canvasWidth, canvasHeight}, rgbColour(255, 255, 255));
  }
};

// The canvas keeps a font selected from one text to the next and cuts
// each text to the clip of its own moment: whatever came before, a text
// looks as it does drawn alone.
TEST(DibCanvas, DrawsEachTextAsAloneWhateverWasDrawnBefore) {
  const Rect left{0, 0, 100, canvasHeight}, right{100, 0, canvasWidth, canvasHeight};
  Fixture alone;
  alone.canvas->drawText("Ag 100", right, small);
  const std::vector<std::uint32_t> expected = pixelsOf(*alone.canvas, right);
  Fixture blank;
  ASSERT_NE(expected, pixelsOf(*blank.canvas, right)) << "the text shows";

  Fixture afterAnotherFont;
  afterAnotherFont.canvas->drawText("Ag 100", left, large);
  afterAnotherFont.canvas->drawText("Ag 100", right, small);
  EXPECT_EQ(pixelsOf(*afterAnotherFont.canvas, right), expected) << "in its own font";

  Fixture afterANarrowClip;
  afterANarrowClip.canvas->setClip({0, 0, 10, 10});
  afterANarrowClip.canvas->drawText("Ag 100", left, small);
  afterANarrowClip.canvas->setClip({0, 0, canvasWidth, canvasHeight});
  afterANarrowClip.canvas->drawText("Ag 100", right, small);
  EXPECT_EQ(pixelsOf(*afterANarrowClip.canvas, right), expected) << "cut to its own clip";
}

}  // namespace
}  // namespace widgets::win32
