// The search as the user sees it: a hit flashes the list, and a whole run
// ends in a report whose every hit is right.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/tests/checks.h"
#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

using SearchTest = NinefoldTest;

constexpr std::chrono::seconds runLength{30};

TEST_F(SearchTest, AHitFlashesTheListSalmonAndCountsIt) {
  ASSERT_NO_FATAL_FAILURE(enterTarget("10"));
  const Image hits = shot(layout::hitsRow);
  ASSERT_NO_FATAL_FAILURE(startSearch());
  // The salmon lasts one tick, about 10 ms: look often.
  EXPECT_TRUE(waitUntil([&] { return shot(listPatch).contains(layout::salmon); }, hitTimeout,
                        milliseconds(2)))
      << "the list never flashed salmon";
  EXPECT_TRUE(waitForChange(layout::hitsRow, hits, reaction)) << "the hits count did not change";
}

TEST_F(SearchTest, AWholeRunEndsInOneReportOfRightHits) {
  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  ASSERT_NO_FATAL_FAILURE(enterTarget("10"));
  const Image noHits = shot(layout::hitsRow);
  ASSERT_NO_FATAL_FAILURE(startSearch());
  pause(runLength);
  // A report without hits would prove little about them.
  ASSERT_TRUE(waitForChange(layout::hitsRow, noHits, hitTimeout)) << "no hit at all";

  EXPECT_EQ(exitByButton(), 0);
  const ResultsText text = resultsWrittenByExit();
  EXPECT_TRUE(text.allLinesEndInCrLf) << describe(text);
  const std::optional<Report> report = parseOnlyReport(text.lines);
  ASSERT_TRUE(report) << "not exactly one report: " << describe(text);

  EXPECT_EQ(report->target, "10");
  ASSERT_TRUE(std::regex_match(report->elapsed, std::regex("\\d\\d:\\d\\d:\\d\\d")))
      << report->elapsed;
  EXPECT_GT(secondsOf(report->elapsed), 0);
  expectCountsAndHitLines(*report, text);
  long long previousHit = 0;
  for (const std::string& line : report->hitLines) {
    const std::optional<HitLine> hit = readHitLine(line);
    ASSERT_TRUE(hit) << line;
    const long long hitSeconds = secondsOf(hit->elapsed);
    EXPECT_GE(hitSeconds, previousHit) << "hits out of order: " << line;
    previousHit = hitSeconds;
  }
}

}  // namespace
}  // namespace ninefold::e2e
