// The target editor over the target label: Enter commits, Escape cancels,
// and Tab reaches it while it is parked out of sight. The report's second
// line tells what the target became.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

constexpr milliseconds quietPeriod{1000};

class TargetEditorTest : public NinefoldTest {
 protected:
  // Clear first: Exit only appends to a file that exists.
  void SetUp() override {
    NinefoldTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  }

  // The target that Exit writes as the report's second line.
  std::optional<std::string> targetInReport() {
    const std::optional<int> exitCode = exitByButton();
    EXPECT_EQ(exitCode, 0);
    const std::optional<Report> report = parseOnlyReport(resultsWrittenByExit().lines);
    if (!report) return std::nullopt;
    return report->target;
  }
};

TEST_F(TargetEditorTest, EnterCommitsTheTypedTarget) {
  const Image label = shot(layout::targetRow);
  ASSERT_NO_FATAL_FAILURE(enterTarget("50"));
  EXPECT_TRUE(waitForChange(layout::targetRow, label, reaction))
      << "the label still shows the old target";
  EXPECT_EQ(targetInReport(), "50");
}

TEST_F(TargetEditorTest, EscapeLeavesTheTargetAsItWas) {
  const Image label = shot(layout::targetRow);
  focusForKeys();
  clickOn(layout::targetRow);
  ASSERT_TRUE(waitUntil([&] { return targetEditorShown(); }, reaction))
      << "the editor did not open";
  typeText("77");
  tapKey(XK_Escape);
  EXPECT_TRUE(waitUntil([&] { return shot(layout::targetRow) == label; }, reaction))
      << "after Escape the label does not look as before";
  EXPECT_EQ(targetInReport(), "100");
}

TEST_F(TargetEditorTest, TabReachesTheParkedEditorUnseen) {
  const Image before = shotOfWindow();
  focusForKeys();
  tapKey(XK_Tab);
  typeText("5");
  EXPECT_TRUE(staysFalse([&] { return shotOfWindow() != before; }, quietPeriod))
      << "typing into the parked editor changed the window";

  tapKey(XK_Return);
  ASSERT_TRUE(waitForChange(layout::targetRow, before.crop(layout::targetRow), reaction))
      << "Enter did not change the target label";
  const Image after = shotOfWindow();
  const Rect above{0, 0, 400, layout::targetRow.y};
  const Rect below{0, layout::targetRow.bottom(), 400, 300 - layout::targetRow.bottom()};
  EXPECT_EQ(after.crop(above), before.crop(above)) << "more than the target label changed";
  EXPECT_EQ(after.crop(below), before.crop(below)) << "more than the target label changed";
  EXPECT_EQ(targetInReport(), "5");
}

}  // namespace
}  // namespace ninefold::e2e
