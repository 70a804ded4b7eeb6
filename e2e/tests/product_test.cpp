// The program's story in two runs, each checking in one start what the
// single tests check in many: what only the real program can get wrong (its
// window and window class, the first activation, the timer and the message
// loop, painting and pictures, image buttons and mouse capture, the target
// editor, hints, the results file and its error box). Where starts are
// dear, these two are the ones to run (--gtest_filter='ProductRun.*').

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/rig/windows_probes.h"
#include "e2e/tests/checks.h"
#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using ProductRun = NinefoldTest;

constexpr milliseconds quietPeriod{1500};

TEST_F(ProductRun, ShowsTakesInputSearchesAndReports) {
  // The window at its place, alone, its labels, pictures and list drawn.
  const std::optional<TopLevelWindow> window = findWindow(display(), mainWindow());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->area, layout::screenArea);
  EXPECT_EQ(viewableWindowsOf(display(), run().pid()).size(), 1u);
  // Of the class TForm1, titled with the application's title.
  ASSERT_TRUE(WindowsProbes::built()) << "no Windows probes in " << config::probesFolder();
  EXPECT_EQ(windowOfClass("TForm1"), (std::vector<std::string>{"TForm1", "Ninefold"}));
  const Image start = shotOfWindow();
  for (const Rect& row : {layout::expressionRow, layout::attemptsRow, layout::hitsRow,
                          layout::elapsedRow, layout::targetRow}) {
    EXPECT_TRUE(start.crop(row).contains(layout::lightSteelBlue)) << "a label row shows no text";
  }
  EXPECT_EQ(textMask(start.crop(layout::attemptsRow)), textMask(start.crop(layout::hitsRow)));
  for (const Rect& button :
       {layout::startButton, layout::exitButton, layout::authorButton, layout::clearButton}) {
    EXPECT_GE(sharpEdges(start.crop(button)), 20) << "an image button is not drawn";
    EXPECT_EQ(start.crop(button).count(layout::black), 0u) << "a button shows its black";
  }
  const Image list = start.crop(layout::list).crop({0, 0, layout::list.width - 20, 132});
  EXPECT_EQ(list.count(layout::lightSteelBlue), std::size_t(list.width() * list.height()));

  // Hints: none over the background, one over Start.
  pointAt(layout::background);
  EXPECT_TRUE(staysFalse([&] { return !hints().empty(); }, noHintFor)) << "a hint on nothing";
  pointAt(centreOf(layout::startButton));
  EXPECT_TRUE(waitUntil([&] { return !hints().empty(); }, hintShowsWithin)) << "no hint on Start";
  parkPointer();

  // The target editor: Escape keeps the target, Enter takes the new one.
  const Image target = shot(layout::targetRow);
  focusForKeys();
  clickOn(layout::targetRow);
  ASSERT_TRUE(waitUntil([&] { return targetEditorShown(); }, reaction)) << "no editor";
  typeText("77");
  tapKey(XK_Escape);
  EXPECT_TRUE(waitUntil([&] { return shot(layout::targetRow) == target; }, reaction))
      << "Escape did not leave the target as it was";
  ASSERT_NO_FATAL_FAILURE(enterTarget("10"));
  EXPECT_TRUE(waitForChange(layout::targetRow, target, reaction)) << "Enter took no target";

  // The author picture in place of the list, and back.
  const Image withList = shot(layout::listFrame);
  clickOn(layout::authorButton);
  EXPECT_TRUE(
      waitUntil([&] { return shot(layout::authorPicture).contains(layout::authorText); }, reaction))
      << "no author picture";
  clickOn(layout::authorButton);
  EXPECT_TRUE(waitUntil([&] { return shot(layout::listFrame) == withList; }, reaction))
      << "the list did not come back";

  // Clear makes the results file; the left press on Start holds the mouse,
  // so the release over the background still starts the search.
  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  const Image rest = shot(startArea);
  const Image attempts = shot(layout::attemptsRow);
  pressOn(layout::startButton);
  const std::optional<Image> pressed = settledChange(startArea, rest, reaction);
  ASSERT_TRUE(pressed) << "the press did not move Start";
  EXPECT_EQ(darkOutline(*pressed), moved(darkOutline(rest), layout::pressOffset));
  EXPECT_TRUE(staysFalse([&] { return shot(layout::attemptsRow) != attempts; }, quietPeriod))
      << "the press alone started the search";
  pointAt(layout::background);
  input().release(MouseButton::left);
  parkPointer();
  EXPECT_TRUE(waitUntil([&] { return shot(startArea) == rest; }, reaction))
      << "Start did not come back to rest";
  ASSERT_TRUE(waitForChange(layout::attemptsRow, attempts, reaction)) << "no search";

  // A hit flashes the list and counts.
  const Image hits = shot(layout::hitsRow);
  EXPECT_TRUE(waitUntil([&] { return shot(listPatch).contains(layout::salmon); }, hitTimeout,
                        milliseconds(2)))
      << "the list never flashed salmon";
  EXPECT_TRUE(waitForChange(layout::hitsRow, hits, reaction)) << "the hits count did not change";

  // Exit writes one report of right hits and ends the program.
  EXPECT_EQ(exitByButton(), 0);
  const ResultsText text = resultsWrittenByExit();
  EXPECT_TRUE(text.allLinesEndInCrLf) << describe(text);
  const std::optional<Report> report = parseOnlyReport(text.lines);
  ASSERT_TRUE(report) << "not exactly one report: " << describe(text);
  EXPECT_EQ(report->target, "10");
  expectCountsAndHitLines(*report, text);
}

TEST_F(ProductRun, FailuresReachTheErrorBoxAndClosingWritesNothing) {
  // The right button holds nothing: released over the background, it
  // leaves Start pressed in and starts nothing.
  const Image rest = shot(startArea);
  const Image attempts = shot(layout::attemptsRow);
  pressOn(layout::startButton, MouseButton::right);
  pointAt(layout::background);
  input().release(MouseButton::right);
  parkPointer();
  const std::optional<Image> pressed = settledChange(startArea, rest, reaction);
  ASSERT_TRUE(pressed) << "the right press did not move Start";
  EXPECT_TRUE(staysFalse([&] { return shot(startArea) != *pressed; }, quietPeriod));
  EXPECT_EQ(shot(layout::attemptsRow), attempts) << "the search started";

  // Exit without a results file: the error box, behind which the search
  // goes on; Enter closes it and the program goes on.
  ASSERT_NO_FATAL_FAILURE(startSearch());
  focusForKeys();
  clickOn(layout::exitButton);
  ASSERT_TRUE(waitUntil([&] { return messageBoxes().size() == 1; }, reaction))
      << "no message box titled Ninefold";
  EXPECT_FALSE(std::filesystem::exists(run().resultsFile())) << "Exit created the file";
  ASSERT_FALSE(overlap(messageBoxes().front().area, layout::attemptsRow + layout::windowOrigin));
  EXPECT_TRUE(waitForChange(layout::attemptsRow, reaction)) << "the search stopped behind the box";
  tapKey(XK_Return);
  ASSERT_TRUE(waitUntil([&] { return messageBoxes().empty(); }, boxGoesWithin))
      << "Enter did not close the box";
  EXPECT_TRUE(waitForChange(layout::attemptsRow, reaction)) << "the search stopped";

  // The right button works Clear; closing the window writes no report.
  ASSERT_NO_FATAL_FAILURE(clearResultsFile(MouseButton::right));
  input().tapKeyWith(XK_Alt_L, XK_F4);
  EXPECT_EQ(run().waitForExit(exitWithin), 0);
  EXPECT_TRUE(isEmptyFile(run().resultsFile())) << "closing the window wrote to the results file";
}

}  // namespace
}  // namespace ninefold::e2e
