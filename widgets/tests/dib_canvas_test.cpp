/*
 * Checks text drawing pixel by pixel on a small white canvas. One test compares a text with the
 * same text drawn alone, after another font or a narrower clip was used; the other compares it
 * with a bitmap filled by GDI's DrawText. Both references are made while the test runs, so no
 * stored images are needed and the fonts of the machine at hand serve both sides.
 */
#include "widgets/win32/dib_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace widgets::win32 {
namespace {

constexpr int canvasWidth = 200, canvasHeight = 40;
const TFont small{.size = 8, .colour = clBlack};
const TFont large{.size = 16, .colour = rgbColour(200, 0, 0)};

std::vector<std::uint32_t> pixelsOf(const DibCanvas& canvas, const Rect& area) {
  // GDI may hold drawing calls back in a batch; flushing completes them before the pixels are
  // read.
  GdiFlush();
  std::vector<std::uint32_t> pixels;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) pixels.push_back(canvas.pixel(x, y));
  }
  return pixels;
}

struct Fixture {
  // Declared before the canvas because members are built in this order and destroyed in reverse:
  // the cache exists when create receives it and outlives the canvas.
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
  // Without this check, a canvas that drew no text at all would pass the comparisons below.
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

// What the system's own DrawText makes of a text in a box, on the same
// white ground: the canvas draws texts as a label always looked.
std::vector<std::uint32_t> drawnBySystem(FontCache& fonts, std::string_view text, const Rect& box,
                                         const Rect& clip, const TFont& font) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = canvasWidth;
  // A negative height makes the rows run top-down, the order in which pixelsOf reads the canvas.
  info.bmiHeader.biHeight = -canvasHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  std::fill_n(static_cast<std::uint32_t*>(bits), canvasWidth * canvasHeight, 0xFFFFFFu);
  HGDIOBJ previousFont = SelectObject(dc, fonts.font(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, resolveColour(font.colour));
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  // Widens byte by byte, which is right for ASCII only; the texts of the cases keep to it.
  const std::wstring wide(text.begin(), text.end());
  RECT rect{box.left, box.top, box.right, box.bottom};
  // DrawText itself cuts at the rectangle, so box and clip both apply: box {10, 5, 190, 30} with
  // clip {30, 10, 60, 20} leaves columns 30 to 59 and rows 10 to 19.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
  // Copied out here because deleting the bitmap frees the memory that bits points to.
  std::vector<std::uint32_t> pixels(static_cast<std::uint32_t*>(bits),
                                    static_cast<std::uint32_t*>(bits) + canvasWidth * canvasHeight);
  // The previous objects go back in first, since a bitmap should not be deleted while selected
  // into a device context. The font is not deleted here: it came from the cache.
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(DibCanvas, DrawsATextAsTheSystemsDrawTextDoes) {
  const Rect whole{0, 0, canvasWidth, canvasHeight};
  const struct {
    const char* text;
    Rect box;
    Rect clip;
    const TFont& font;
    const char* what;
  } cases[] = {
      {"9*8-7+6/5*4-3+2*1", {10, 5, 190, 18}, whole, small, "an expression"},
      {"27099", {3, 0, 50, 13}, whole, small, "a count at the box's corner"},
      {"R&D\t100 %", {10, 5, 190, 30}, whole, large, "prefix and tab signs drawn as they are"},
      {"a text wider than its box", {20, 5, 70, 18}, whole, small, "cut at the box"},
      {"Ag 100 Ag 100", {10, 5, 190, 30}, {30, 10, 60, 20}, large, "cut at a narrower clip"},
      {"Ag", {10, -6, 190, 4}, whole, large, "a box partly above the canvas"},
  };
  for (const auto& [text, box, clip, font, what] : cases) {
    Fixture drawn;
    // The fixture has already whitened the canvas under the full clip, so narrowing it now affects
    // the text alone.
    drawn.canvas->setClip(clip);
    drawn.canvas->drawText(text, box, font);
    // The whole canvas is compared, so a stray pixel outside the box or clip fails the case too.
    EXPECT_EQ(pixelsOf(*drawn.canvas, whole), drawnBySystem(drawn.fonts, text, box, clip, font))
        << what;
  }
}

}  // namespace
}  // namespace widgets::win32
