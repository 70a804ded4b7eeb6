// Tool-tip hints: the pointer resting on a control with a hint shows one,
// resting on the background shows none.

#include <gtest/gtest.h>

#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using HintTest = NinefoldTest;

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
