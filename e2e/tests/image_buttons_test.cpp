// The image buttons' press effect, which mouse releases act, and the author
// picture that takes the list's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e/tests/checks.h"
#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using ImageButtonTest = NinefoldTest;

// How long a picture must hold still before a test accepts that nothing happened.
constexpr milliseconds quietPeriod{1500};

// Tests the two halves of a click apart: the attempts row must stay unchanged while the button is
// down and change once it is up.
TEST_F(ImageButtonTest, LeftPressOnStartShiftsItAndTheReleaseStartsTheSearch) {
  const Image rest = shot(startArea);
  // Two empty outlines would still compare equal after the shift, so without enough dark pixels
  // the comparison below would prove nothing.
  ASSERT_GE(darkOutline(rest).size(), 50u) << "no picture to follow on Start";
  const Image attempts = shot(layout::attemptsRow);

  pressOn(layout::startButton);
  const std::optional<Image> pressed = settledChange(startArea, rest, reaction);
  ASSERT_TRUE(pressed) << "the press did not move Start's picture";
  // Only the outline is compared, because the background does not move with the picture: each dark
  // point at rest must reappear displaced by pressOffset, with none added or lost.
  EXPECT_EQ(darkOutline(*pressed), moved(darkOutline(rest), layout::pressOffset));
  EXPECT_TRUE(staysFalse([&] { return shot(layout::attemptsRow) != attempts; }, quietPeriod))
      << "the press alone started the search";

  input().release(MouseButton::left);
  parkPointer();
  EXPECT_TRUE(waitUntil([&] { return shot(startArea) == rest; }, reaction))
      << "the release did not put Start's picture back";
  EXPECT_TRUE(waitForChange(layout::attemptsRow, attempts, reaction))
      << "the release did not start the search";
}

// The button goes down on Start but comes up elsewhere, so the press effect must show while the
// counts stay as they were.
TEST_F(ImageButtonTest, RightPressOnStartReleasedOverTheBackgroundStartsNothing) {
  const Image rest = shot(startArea);
  const Image attempts = shot(layout::attemptsRow);
  const Image expression = shot(layout::expressionRow);

  pressOn(layout::startButton, MouseButton::right);
  pointAt(layout::background);
  input().release(MouseButton::right);
  parkPointer();

  const std::optional<Image> pressed = settledChange(startArea, rest, reaction);
  ASSERT_TRUE(pressed) << "the right press did not move Start's picture";
  // The right button takes no hold: the release went to the background, so
  // the picture stays where the press put it.
  EXPECT_TRUE(staysFalse([&] { return shot(startArea) != *pressed; }, quietPeriod));
  EXPECT_EQ(darkOutline(*pressed), moved(darkOutline(rest), layout::pressOffset));
  // These rows are compared after the quiet period, so a search that began with some delay would
  // show here too.
  EXPECT_EQ(shot(layout::attemptsRow), attempts) << "the search started";
  EXPECT_EQ(shot(layout::expressionRow), expression) << "an attempt was made";
}

TEST_F(ImageButtonTest, AuthorShowsItsPictureInPlaceOfTheListAndBack) {
  const Image withList = shot(layout::listFrame);

  clickOn(layout::authorButton);
  // The wait is for the list's own colour to leave the whole frame, which a partly redrawn frame
  // with some of the list left does not satisfy.
  ASSERT_TRUE(waitUntil([&] { return !shot(layout::listFrame).contains(layout::lightSteelBlue); },
                        reaction))
      << "the list is still there";
  const std::optional<Image> withPicture = settledChange(layout::listFrame, withList, reaction);
  ASSERT_TRUE(withPicture);
  const Image picture = shot(layout::authorPicture);
  const std::size_t pictureText = picture.count(layout::authorText);
  EXPECT_GT(pictureText, 0u) << "no text of the author picture";
  EXPECT_GT(picture.count(layout::black), 0u);
  // The product is 13975 pixels. Black and text colour together must account for them, so a single
  // pixel of a third colour makes the sum too small.
  EXPECT_EQ(picture.count(layout::black) + pictureText, std::size_t(215 * 65))
      << "the author picture has colours other than its two";
  // The frame must hold as many text pixels as the picture's rectangle alone: any text drawn
  // elsewhere in the frame would raise this count.
  EXPECT_EQ(withPicture->count(layout::authorText), pictureText)
      << "the author picture is not at its place in the black rectangle";

  clickOn(layout::authorButton);
  // The comparison is with the shot taken before the first click, so the list must return pixel
  // for pixel.
  EXPECT_TRUE(waitUntil([&] { return shot(layout::listFrame) == withList; }, reaction))
      << "the second click did not bring the list back as it was";
}

}  // namespace
}  // namespace ninefold::e2e
