// Tool-tip hints: the pointer resting on a control with a hint shows one,
// resting on the background shows none.

#include <gtest/gtest.h>

#include "e2e/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using HintTest = NinefoldTest;

// A hint shows after the pointer has rested 500 ms; these leave room for a
// slow machine without letting a hint that never comes pass.
const milliseconds hintShowsWithin = patient(milliseconds(3000));
constexpr milliseconds noHintFor{2000};

TEST_F(HintTest, RestingOnStartShowsAHintButTheBackgroundShowsNone) {
  pointAt(layout::background);
  EXPECT_TRUE(staysFalse([&] { return !hints().empty(); }, noHintFor))
      << "a hint showed over the background";

  pointAt(centreOf(layout::startButton));
  ASSERT_TRUE(waitUntil([&] { return !hints().empty(); }, hintShowsWithin))
      << "no hint showed over Start";
  const TopLevelWindow hint = hints().front();
  EXPECT_GT(hint.area.width, 1);
  EXPECT_GT(hint.area.height, 1);
}

}  // namespace
}  // namespace ninefold::e2e
