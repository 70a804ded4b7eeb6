// Leaving the program: Exit without a results file fails in an error box
// and the program goes on; closing another way writes nothing; the right
// mouse button works Exit and Clear like the left.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using ResultsFileTest = NinefoldTest;

// The report of a run that never started, target untouched.
void expectUntouchedRunReport(const ResultsText& text) {
  EXPECT_TRUE(text.allLinesEndInCrLf) << describe(text);
  const std::optional<Report> report = parseOnlyReport(text.lines);
  ASSERT_TRUE(report) << describe(text);
  EXPECT_EQ(report->target, "100");
  EXPECT_EQ(report->elapsed, "00:00:00");
  EXPECT_EQ(report->attempts, "0");
  EXPECT_EQ(report->hits, "0");
  EXPECT_TRUE(report->hitLines.empty());
}

TEST_F(ResultsFileTest, ExitWithoutAFileShowsAnErrorAndTheSearchGoesOn) {
  ASSERT_NO_FATAL_FAILURE(startSearch());
  const Image exitAtRest = shot(around(layout::exitButton, 2));
  focusForKeys();  // the main window's, never the box's own X window

  clickOn(layout::exitButton);
  ASSERT_TRUE(waitUntil([&] { return messageBoxes().size() == 1; }, reaction))
      << "no message box titled Ninefold";
  const Rect box = messageBoxes().front().area;
  EXPECT_TRUE(run().running());
  EXPECT_FALSE(std::filesystem::exists(run().resultsFile())) << "Exit created the file";
  ASSERT_FALSE(overlap(box, layout::attemptsRow + layout::windowOrigin));
  EXPECT_TRUE(waitForChange(layout::attemptsRow, reaction)) << "the search stopped behind the box";
  EXPECT_EQ(shot(around(layout::exitButton, 2)), exitAtRest) << "Exit was left pressed";

  tapKey(XK_Return);
  ASSERT_TRUE(waitUntil([&] { return messageBoxes().empty(); }, boxGoesWithin))
      << "Enter did not close the box";
  EXPECT_TRUE(run().running());
  EXPECT_TRUE(waitForChange(layout::attemptsRow, reaction)) << "the search stopped";

  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  EXPECT_EQ(exitByButton(), 0);
  const ResultsText text = resultsWrittenByExit();
  const std::optional<Report> report = parseOnlyReport(text.lines);
  ASSERT_TRUE(report) << describe(text);
  EXPECT_NE(report->attempts, "0") << "the report does not show the search that ran";
}

TEST_F(ResultsFileTest, AltF4EndsTheProgramWithoutAReport) {
  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  ASSERT_NO_FATAL_FAILURE(startSearch());

  focusForKeys();
  input().tapKeyWith(XK_Alt_L, XK_F4);
  EXPECT_EQ(run().waitForExit(exitWithin), 0);
  EXPECT_TRUE(isEmptyFile(run().resultsFile())) << "closing the window wrote to the results file";
}

TEST_F(ResultsFileTest, TheRightButtonWorksClearAndExit) {
  {
    std::ofstream earlier(run().resultsFile(), std::ios::binary);
    earlier << "an earlier run\r\n";
  }
  ASSERT_NO_FATAL_FAILURE(clearResultsFile(MouseButton::right));

  EXPECT_EQ(exitByButton(MouseButton::right), 0);
  expectUntouchedRunReport(resultsWrittenByExit());
}

}  // namespace
}  // namespace ninefold::e2e
