#include "widgets/fixed_place.h"

#include <gtest/gtest.h>

namespace widgets {
namespace {

const Rect bounds = Rect::fromBounds(210, 176, 400, 300);

TEST(FixedPlace, TurnsAMoveOrAResizeIntoNone) {
  const struct {
    FixedPlace::Change change;
    const char* what;
  } cases[] = {
      {{Rect::fromBounds(310, 276, 400, 300), true, false}, "a move"},
      {{Rect::fromBounds(210, 176, 600, 500), false, true}, "a resize"},
      {{Rect::fromBounds(0, 0, 1024, 768), true, true}, "full screen"},
  };
  for (const auto& [change, what] : cases) {
    FixedPlace place;
    const FixedPlace::Answer answer = place.answer(bounds, change, 0);
    EXPECT_EQ(answer.rect, bounds) << what;
    EXPECT_TRUE(answer.refused) << what;
    EXPECT_TRUE(answer.restate) << what;
  }
}

// The form's own changes come as its bounds: the activation's cut to 400
// pixels, and what only shows or hides the window (neither moves nor
// resizes it, whatever the rectangle says).
TEST(FixedPlace, LetsTheFormsOwnChangesThrough) {
  FixedPlace place;
  const FixedPlace::Answer cut = place.answer(bounds, {bounds, true, true}, 0);
  EXPECT_EQ(cut.rect, bounds);
  EXPECT_FALSE(cut.refused);
  EXPECT_FALSE(cut.restate);
  const Rect unused = Rect::fromBounds(0, 0, 0, 0);
  const FixedPlace::Answer shown = place.answer(bounds, {unused, false, false}, 0);
  EXPECT_EQ(shown.rect, unused) << "a change that neither moves nor resizes is left alone";
  EXPECT_FALSE(shown.refused);
}

// The bounds are the form's as they are now, not as they were: the form
// cuts itself from 471 to 400 pixels on its first activation, and a later
// foreign move is put back to the new bounds, not the first.
TEST(FixedPlace, HoldsTheBoundsTheFormHasNow) {
  FixedPlace place;
  const Rect wide = Rect::fromBounds(210, 176, 471, 300);
  EXPECT_FALSE(place.answer(wide, {wide, true, true}, 0).refused);
  const FixedPlace::Answer cut = place.answer(bounds, {bounds, false, true}, 10);
  EXPECT_EQ(cut.rect, bounds) << "the form's own cut goes through";
  EXPECT_FALSE(cut.refused);
  const FixedPlace::Answer moved =
      place.answer(bounds, {Rect::fromBounds(330, 266, 400, 300), true, false}, 20);
  EXPECT_EQ(moved.rect, bounds) << "a foreign move is put back to the bounds of now";
  EXPECT_TRUE(moved.refused);
}

// One restatement for each change refused; the same change again right
// after it is the window manager insisting, and is not fought.
TEST(FixedPlace, RestatesOnceAndDoesNotFightAWindowManagerThatInsists) {
  FixedPlace place;
  const FixedPlace::Change there{Rect::fromBounds(0, 154, 400, 300), true, false};
  EXPECT_TRUE(place.answer(bounds, there, 5000).restate);
  const FixedPlace::Answer again = place.answer(bounds, there, 5020);
  EXPECT_TRUE(again.refused) << "still refused";
  EXPECT_EQ(again.rect, bounds);
  EXPECT_FALSE(again.restate) << "but not restated again";
  // A drag asks for a new place at every step: each is restated.
  const FixedPlace::Change further{Rect::fromBounds(5, 154, 400, 300), true, false};
  EXPECT_TRUE(place.answer(bounds, further, 5040).restate);
  // Later, the same change again is a new request.
  EXPECT_TRUE(place.answer(bounds, further, 5040 + FixedPlace::insistingWithinMs).restate);
  // The clock may wrap.
  FixedPlace wrapping;
  EXPECT_TRUE(wrapping.answer(bounds, there, 0xfffffff0u).restate);
  EXPECT_FALSE(wrapping.answer(bounds, there, 0x10u).restate);
}

}  // namespace
}  // namespace widgets
