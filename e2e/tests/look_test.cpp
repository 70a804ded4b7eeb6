// How the window looks right after start, before anything is touched.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "e2e/tests/checks.h"
#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using LookTest = NinefoldTest;

TEST_F(LookTest, TheWindowIsTheVisible400By300AtItsPlace) {
  // The window is looked up by its id in a fresh listing, which gives its area in screen
  // coordinates.
  const std::optional<TopLevelWindow> window = findWindow(display(), mainWindow());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->area, layout::screenArea);
  EXPECT_TRUE(window->viewable);
  EXPECT_FALSE(window->overrideRedirect);
  // Nothing else of the program shows, the strip beyond x 400 included.
  EXPECT_EQ(viewableWindowsOf(display(), run().pid()).size(), 1u);
  EXPECT_FALSE(shotOfWindow().contains(layout::authorText)) << "the author picture shows";
}

// The texts are not read. Rows that should show the same text must have equal masks, and rows with
// different texts must have different ones.
TEST_F(LookTest, LabelsShowTheirStartTexts) {
  const Image expression = shot(layout::expressionRow);  // "_"
  const Image attempts = shot(layout::attemptsRow);      // "0"
  const Image hits = shot(layout::hitsRow);              // "0"
  const Image elapsed = shot(layout::elapsedRow);        // "00:00:00"
  const Image target = shot(layout::targetRow);          // "100"
  for (const Image* row : {&expression, &attempts, &hits, &elapsed, &target}) {
    EXPECT_TRUE(row->contains(layout::lightSteelBlue)) << "a label row shows no text";
  }
  // A mask keeps only where the text colour is, so the background behind the two rows need not
  // match. It is a flat list of pixels, so equality also needs rows of the same size.
  EXPECT_EQ(textMask(attempts), textMask(hits)) << "both counts should read 0";
  EXPECT_NE(textMask(expression), textMask(elapsed));
  EXPECT_NE(textMask(expression), textMask(target));
  EXPECT_NE(textMask(elapsed), textMask(target));
  EXPECT_NE(textMask(attempts), textMask(target));
}

TEST_F(LookTest, TheEmptyListLiesInItsBlackFrame) {
  const Image frame = shot(layout::listFrame);
  // Moves the list's rectangle from window coordinates to those of the frame's picture: a list 4
  // pixels right of the frame's left edge gets x 4 here, whatever the frame's own x is.
  const Rect list = layout::list + Point{-layout::listFrame.x, -layout::listFrame.y};
  std::size_t marginPixels = 0;
  std::size_t blackMarginPixels = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // Pixels of the list are skipped, so both counters cover the margin alone and a failure
      // reports two totals instead of one message per pixel.
      if (list.contains({x, y})) continue;
      ++marginPixels;
      if (frame.at(x, y) == layout::black) ++blackMarginPixels;
    }
  }
  EXPECT_EQ(blackMarginPixels, marginPixels) << "the margin around the list is not all black";

  // The list reaches the margin on every side: its outermost rows and
  // columns are not black.
  const Image listImage = frame.crop(list);
  // One strip a single pixel thick for each side, so a margin that is too wide on just one side is
  // caught.
  const Image edges[] = {
      listImage.crop({0, 0, list.width, 1}), listImage.crop({0, list.height - 1, list.width, 1}),
      listImage.crop({0, 0, 1, list.height}), listImage.crop({list.width - 1, 0, 1, list.height})};
  for (const Image& edge : edges) {
    // An edge fails only when it is black from end to end; some black pixels in it are allowed.
    EXPECT_LT(edge.count(layout::black), std::size_t(edge.width() * edge.height()))
        << "a black edge inside the list: the margin is wider than 4 pixels";
  }
  // Empty, and light steel blue but for its scroll bar.
  const Image textArea = listImage.crop({0, 0, list.width - 20, list.height});
  // Equality leaves no room for a single pixel of text. The 20 columns at the right are cut off
  // because the scroll bar has other colours.
  EXPECT_EQ(textArea.count(layout::lightSteelBlue),
            std::size_t(textArea.width() * textArea.height()));
}

// Two measures work together: sharp edges show that a picture is there, and the absence of black
// shows that its background was left out. Bare background could pass the second check alone.
TEST_F(LookTest, TheImageButtonsAreDrawnWithTheirBlackLeftOut) {
  const Image window = shotOfWindow();
  const struct {
    const char* name;
    Rect area;
  } buttons[] = {{"Start", layout::startButton},
                 {"Exit", layout::exitButton},
                 {"Author", layout::authorButton},
                 {"Clear", layout::clearButton}};
  for (const auto& button : buttons) {
    const Image picture = window.crop(button.area);
    // A pair of horizontal neighbours counts when one channel differs by more than 60: 100 beside
    // 161 is an edge, 100 beside 160 is not.
    EXPECT_GE(sharpEdges(picture), 20) << button.name << " is not drawn";
    // Only the exact black is counted, so the near-black outlines of a picture do not fail this
    // check.
    EXPECT_EQ(picture.count(layout::black), 0u)
        << button.name << " covers the background with the black of its picture";
  }
  // The same measure finds nothing in a patch of plain background nearby.
  EXPECT_EQ(sharpEdges(window.crop({300, 8, 40, 29})), 0);
}

}  // namespace
}  // namespace ninefold::e2e
