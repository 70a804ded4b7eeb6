/*
 * Paints three lines of block letters, centred as a group from top to bottom and singly from left
 * to right. drawCredits adds up line heights and gaps to find the first top edge, then moves it
 * down as write paints each line. Pixels outside the letters are left as the new bitmap has them.
 */
#include "app/assets/credits.h"

#include <string_view>

#include "app/assets/block_font.h"

namespace assets {
namespace {

struct Line {
  std::string_view text;
  int scale;    // pixels per font cell
  int spacing;  // blank pixels between letters
};

// A small letter-spaced heading and footer frame the name in large type.
constexpr Line lines[] = {
    {"PROGRAM AUTHOR", 1, 2},
    {"THE NINEFOLD TEAM", 2, 2},
    {"EVERYWHERE 2026", 1, 2},
};
constexpr int lineGap = 9;

int widthOf(const Line& line) {
  const int letters = static_cast<int>(line.text.size());
  // Spacing falls only between letters: 17 letters at spacing 2 add 32 pixels, not 34.
  return letters * glyphColumns * line.scale + (letters - 1) * line.spacing;
}

int heightOf(const Line& line) { return glyphRows * line.scale; }

void write(widgets::Bitmap& picture, const Line& line, int top) {
  int left = (creditsWidth - widthOf(line)) / 2;
  for (char c : line.text) {
    for (int row = 0; row < glyphRows * line.scale; ++row) {
      for (int column = 0; column < glyphColumns * line.scale; ++column) {
        // Dividing by the scale repeats each font cell as a square block, 2 x 2 pixels at scale 2.
        if (inked(c, column / line.scale, row / line.scale)) {
          picture.setPixel(left + column, top + row, creditsInk);
        }
      }
    }
    left += glyphColumns * line.scale + line.spacing;
  }
}

}  // namespace

widgets::Bitmap drawCredits() {
  widgets::Bitmap picture(creditsWidth, creditsHeight);
  int total = lineGap * (static_cast<int>(std::size(lines)) - 1);
  for (const Line& line : lines) total += heightOf(line);
  int top = (creditsHeight - total) / 2;
  for (const Line& line : lines) {
    write(picture, line, top);
    top += heightOf(line) + lineGap;
  }
  return picture;
}

}  // namespace assets
