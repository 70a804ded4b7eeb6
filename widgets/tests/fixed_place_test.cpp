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

// The same change again within a while of the window's restatement is the
// window manager insisting, and the window follows it. Told twice before
// any restatement (i3's real and synthetic notices of one change), it is
// no answer of the manager's: refused again.
TEST(FixedPlace, FollowsAWindowManagerThatInsists) {
  FixedPlace place;
  const FixedPlace::Change there{Rect::fromBounds(0, 154, 400, 300), true, false};
  EXPECT_TRUE(place.answer(bounds, there, 5000).refused);
  EXPECT_TRUE(place.answer(bounds, there, 5001).refused) << "told twice before a restatement";
  ASSERT_TRUE(place.takeQuietRestatement(5001));
  const FixedPlace::Answer again = place.answer(bounds, there, 5020);
  EXPECT_TRUE(again.followed);
  EXPECT_FALSE(again.refused);
  EXPECT_EQ(again.rect, there.rect) << "the window takes the place it is shown at";
  // A drag asks for a new place at every step: each is refused.
  const FixedPlace::Change further{Rect::fromBounds(5, 154, 400, 300), true, false};
  const FixedPlace::Answer step = place.answer(bounds, further, 5040);
  EXPECT_TRUE(step.refused);
  EXPECT_EQ(step.rect, bounds);
  // Later, the same change again is a new request.
  ASSERT_TRUE(place.takeQuietRestatement(5040));
  EXPECT_TRUE(place.answer(bounds, further, 5040 + FixedPlace::insistingWithinMs).refused);
  // The clock may wrap.
  FixedPlace wrapping;
  EXPECT_TRUE(wrapping.answer(bounds, there, 0xfffffff0u).refused);
  ASSERT_TRUE(wrapping.takeQuietRestatement(0xfffffff0u));
  EXPECT_TRUE(wrapping.answer(bounds, there, 0x10u).followed);
}

// After a change refused or followed, the place is stated again once the
// window manager has been quiet for each of the quiet times in turn; each
// change of the manager's puts the next one off, and a new refusal starts
// them over. A restatement answered by the same change is insisting too.
TEST(FixedPlace, RestatesWhenTheWindowManagerIsQuiet) {
  FixedPlace place;
  EXPECT_EQ(place.untilQuietRestatement(0), std::nullopt) << "nothing refused yet";
  // Dragged: the pointer lies on the new place.
  const FixedPlace::Change there{Rect::fromBounds(330, 266, 400, 300), true, false, true};
  const auto [first, second, third] = FixedPlace::quietRestatementsMs;
  place.answer(bounds, there, 1000);
  EXPECT_EQ(place.untilQuietRestatement(1000), first);
  place.answer(bounds, there, 1100);  // told again before a restatement: refused again
  EXPECT_EQ(place.untilQuietRestatement(1100), first) << "put off by the manager's change";
  EXPECT_FALSE(place.takeQuietRestatement(1100 + first - 1));
  EXPECT_TRUE(place.takeQuietRestatement(1100 + first));
  std::uint32_t now = 1100 + first;
  EXPECT_EQ(place.untilQuietRestatement(now), second);
  EXPECT_TRUE(place.answer(bounds, there, now + 10).followed) << "insisting after a quiet one";
  now += 10;
  EXPECT_TRUE(place.takeQuietRestatement(now + second)) << "the count goes on";
  now += second;
  EXPECT_EQ(place.untilQuietRestatement(now), third);
  EXPECT_TRUE(place.takeQuietRestatement(now + third + 500)) << "late is still due";
  EXPECT_EQ(place.untilQuietRestatement(now + third + 500), std::nullopt) << "then no more";
  EXPECT_FALSE(place.takeQuietRestatement(now + 100000));
  // The form's own changes leave them alone; a new refused change starts them over.
  place.answer(bounds, {bounds, true, true}, 200000);
  EXPECT_EQ(place.untilQuietRestatement(200000), std::nullopt);
  place.answer(bounds, there, 200000);
  EXPECT_EQ(place.untilQuietRestatement(200000), first);
}

// Insisting is counted from the last time the place was stated, the quiet
// restatements included: a manager that repeats its change a while after
// one is followed, not refused again, so the two never go round in a loop.
TEST(FixedPlace, CountsInsistingFromEachRestatement) {
  FixedPlace place;
  const FixedPlace::Change dragged{Rect::fromBounds(330, 266, 400, 300), true, false, true};
  const std::uint32_t first = FixedPlace::quietRestatementsMs[0];
  ASSERT_TRUE(place.answer(bounds, dragged, 0).refused);
  ASSERT_TRUE(place.takeQuietRestatement(first));
  const std::uint32_t restated = first + FixedPlace::quietRestatementsMs[1];
  ASSERT_TRUE(place.takeQuietRestatement(restated));
  ASSERT_GE(restated + 250, FixedPlace::insistingWithinMs) << "long after the refusal";
  EXPECT_TRUE(place.answer(bounds, dragged, restated + 250).followed);
}

// While the user holds a key or button that managers drag with, a drag
// may go on held still: no restatement comes, however long, until they
// are let go.
TEST(FixedPlace, WaitsWhileTheUserHoldsTheKeysOfADrag) {
  FixedPlace place;
  const FixedPlace::Change dragged{Rect::fromBounds(330, 266, 400, 300), true, false, true};
  ASSERT_TRUE(place.answer(bounds, dragged, 0).refused);
  const std::uint32_t due = FixedPlace::quietRestatementsMs[0];
  EXPECT_FALSE(place.takeQuietRestatement(due, true));
  EXPECT_EQ(place.untilQuietRestatement(due), FixedPlace::dragKeysPollMs) << "looked at again";
  EXPECT_FALSE(place.takeQuietRestatement(due + 5000, true)) << "held still for long";
  EXPECT_TRUE(place.takeQuietRestatement(due + 5000 + FixedPlace::dragKeysPollMs, false));
  // A request, restated at once otherwise, waits as well.
  FixedPlace requested;
  ASSERT_TRUE(
      requested.answer(bounds, {Rect::fromBounds(40, 30, 400, 300), true, false}, 70).refused);
  EXPECT_FALSE(requested.takeQuietRestatement(70, true));
  EXPECT_TRUE(requested.takeQuietRestatement(70 + FixedPlace::dragKeysPollMs, false));
}

// Another size (a state of the manager's, restated at once and then left
// to it) is judged from both sides, and only for a change that resizes: a
// move's rectangle may have any size (SWP_NOSIZE), and a move under the
// pointer is a drag.
TEST(FixedPlace, JudgesAnotherSizeByWhatTheChangeResizes) {
  const std::uint32_t first = FixedPlace::quietRestatementsMs[0];
  const struct {
    FixedPlace::Change change;
    std::uint32_t untilRestated;
    bool restatedAfterFollowing;
    const char* what;
  } cases[] = {
      {{Rect::fromBounds(210, 176, 400, 500), false, true, true}, 0, false, "a taller window"},
      {{Rect::fromBounds(210, 176, 600, 300), false, true, true}, 0, false, "a wider window"},
      {{Rect::fromBounds(330, 266, 600, 500), true, false, true},
       first,
       true,
       "a move whose rectangle has another size"},
  };
  for (const auto& [change, untilRestated, restatedAfterFollowing, what] : cases) {
    FixedPlace place;
    ASSERT_TRUE(place.answer(bounds, change, 1000).refused) << what;
    EXPECT_EQ(place.untilQuietRestatement(1000), untilRestated) << what;
    ASSERT_TRUE(place.takeQuietRestatement(1000 + untilRestated)) << what;
    EXPECT_TRUE(place.answer(bounds, change, 1010 + untilRestated).followed) << what;
    EXPECT_EQ(place.untilQuietRestatement(1010 + untilRestated).has_value(), restatedAfterFollowing)
        << what;
  }
}

// A move away from the pointer (a request) or another size (a maximised or
// tiled window) is restated at once, and a manager that insists on another
// size is not asked again: it gives the window its place back itself.
TEST(FixedPlace, RestatesAtOnceAwayFromThePointerAndLeavesAnotherSizeToTheManager) {
  FixedPlace requested;
  EXPECT_TRUE(
      requested.answer(bounds, {Rect::fromBounds(40, 30, 400, 300), true, false}, 70).refused);
  EXPECT_EQ(requested.untilQuietRestatement(70), 0u);
  FixedPlace place;
  const FixedPlace::Change tiled{Rect::fromBounds(0, 0, 1280, 1004), true, true, true};
  EXPECT_TRUE(place.answer(bounds, tiled, 1000).refused);
  EXPECT_EQ(place.untilQuietRestatement(1000), 0u);
  EXPECT_TRUE(place.takeQuietRestatement(1000));
  EXPECT_TRUE(place.answer(bounds, tiled, 1005).followed);
  EXPECT_EQ(place.untilQuietRestatement(1005), std::nullopt);
  // Let go, the window is given its bounds.
  EXPECT_FALSE(place.answer(bounds, {bounds, true, true}, 9000).refused);
}

// A manager that floats a tiled window again may keep the size it had
// tiled and only move it (Wine asks it to keep a window without a sizing
// frame at its size): that move lets go of the other size, and the form's
// size comes back with its place, the first time and every time after.
TEST(FixedPlace, BringsItsSizeBackWhenTheManagerMovesAWindowOfAnotherSize) {
  FixedPlace place;
  const FixedPlace::Change tiled{Rect::fromBounds(0, 0, 1024, 748), true, true};
  const FixedPlace::Change floated{Rect::fromBounds(210, 176, 1024, 748), true, false};
  for (const std::uint32_t at : {1000u, 60000u}) {
    ASSERT_TRUE(place.answer(bounds, tiled, at).refused);
    ASSERT_TRUE(place.takeQuietRestatement(at));
    ASSERT_TRUE(place.answer(bounds, tiled, at + 5).followed);
    const FixedPlace::Answer back = place.answer(bounds, floated, at + 5000);
    EXPECT_TRUE(back.refused) << at;
    EXPECT_TRUE(back.resizes) << at;
    EXPECT_EQ(back.rect, bounds) << at;
    EXPECT_EQ(place.untilQuietRestatement(at + 5000), 0u) << "stated at once";
    // Floated, a move keeps the form's size and says nothing of it.
    ASSERT_TRUE(place.takeQuietRestatement(at + 5000));
    EXPECT_FALSE(place.answer(bounds, {bounds, true, false}, at + 5010).resizes) << at;
  }
}

}  // namespace
}  // namespace widgets
