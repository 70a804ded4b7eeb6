/*
 * Drives the append and clear actions through a recording file that needs no disk. The tests
 * compare two things it keeps: the bytes left in the file and the order of the steps called.
 * Failures are injected by step number, counted from 0 after bind, because bind returns no code.
 * The recorder's counter is not reset between actions, so each run under test gets a new recorder.
 */
#include "results/results_file.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "results/in_out_error.h"
#include "results/tests/recording_text_file.h"
#include "results/tests/report_cases.h"

namespace ninefold {
namespace {

// The folder name is outside ASCII, so a path that lost characters on its way to bind would
// compare unequal.
const std::wstring kPath = L"C:\\\u0420\u0435\u0437\\combinations.txt";

TEST(AppendReport, WritesEachReportExactly) {
  for (const sample_reports::ReportCase& c : sample_reports::reportCases()) {
    SCOPED_TRACE(c.name);
    RecordingTextFile file;
    appendReport(file, kPath, c.report);
    EXPECT_EQ(file.bytes, c.bytes);
    EXPECT_EQ(file.boundPath, kPath);
  }
}

// The empty list line between the hits must cause no write: three list lines here, but two list
// steps below.
const RunReport kTwoHits = {
    "100", "00:07:15", "250299", "2", {"1+2 __ 00:01:42", "", "3*4 __ 00:05:09"}};
const std::string kWriteRule = "write " + std::string(58, '*');
const std::vector<std::string> kTwoHitsSteps = {"bind",
                                                "openAppend",
                                                "atLineStart",
                                                kWriteRule,
                                                "write 100",
                                                "write 00:07:15",
                                                "write 250299",
                                                "write 2",
                                                "write 1+2 __ 00:01:42",
                                                "write 3*4 __ 00:05:09",
                                                kWriteRule,
                                                "close"};

// Each fallible step in turn fails with a code in the rotation below: the
// action stops right there, releases the file and reports that step's code.
TEST(AppendReport, StopsAtTheFailingStepAndAbandonsTheFile) {
  const struct {
    int code;
    const char* message;
  } errors[] = {{2, "File not found"},
                {3, "Invalid filename"},
                {5, "File access denied"},
                {32, "I/O error 32"},
                {112, "I/O error 112"}};
  // bind is logged but cannot fail, so 11 of the 12 steps are fallible, and fallible step n stands
  // at n + 1 in the log.
  const int fallibleSteps = static_cast<int>(kTwoHitsSteps.size()) - 1;
  for (int failing = 0; failing < fallibleSteps; ++failing) {
    // Five codes serve 11 steps, so step 5 starts again at code 2.
    const auto& error = errors[failing % std::size(errors)];
    SCOPED_TRACE(kTwoHitsSteps[failing + 1]);
    RecordingTextFile file;
    file.failingStep = failing;
    file.failCode = error.code;
    try {
      appendReport(file, kPath, kTwoHits);
      ADD_FAILURE() << "no error";
    } catch (const InOutError& e) {
      EXPECT_EQ(e.code(), error.code);
      EXPECT_STREQ(e.what(), error.message);
    }
    // The log runs up to and with the failing step. Failing step 0 keeps 2 entries, bind and
    // openAppend; failing step 10 keeps all 12, so even a failed close is followed by abandon.
    std::vector<std::string> expected(kTwoHitsSteps.begin(), kTwoHitsSteps.begin() + failing + 2);
    expected.push_back("abandon");
    EXPECT_EQ(file.steps, expected);
  }
}

// Whatever the file held stays; a report never starts in the middle of a
// line, and nothing is added where the file already ends a line.
TEST(AppendReport, StartsOnALineOfItsOwn) {
  // Index 1 is the "two hits" case, so this test depends on the order of reportCases.
  const sample_reports::ReportCase report = sample_reports::reportCases()[1];
  // Only the full CR LF pair ends a line; a lone CR, a lone LF or a Ctrl-Z still gets a line end
  // before the report.
  const struct {
    std::string before;
    std::string between;
  } cases[] = {
      {"", ""},
      {"by hand\r\n", ""},
      {sample_reports::kRule + "100\r\n00:01:02\r\n", ""},
      {sample_reports::kRule + "100\r\n00:01:02\r\n1234\r\n1\r\n9*4*2+5-1+7", "\r\n"},
      {"x", "\r\n"},
      {"ends with CR\r", "\r\n"},
      {"ends with LF\n", "\r\n"},
      {"ends with Ctrl-Z\x1A", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    RecordingTextFile file;
    file.bytes = c.before;
    appendReport(file, kPath, report.report);
    EXPECT_EQ(file.bytes, c.before + c.between + report.bytes);
  }
}

TEST(AppendReport, SucceedsWithoutAbandoning) {
  RecordingTextFile file;
  appendReport(file, kPath, kTwoHits);
  EXPECT_EQ(file.steps, kTwoHitsSteps);
}

TEST(ClearResultsFile, RewritesAndClosesOrStopsAtTheFailingStep) {
  // The step counter starts at 0 and never equals -1, so that row runs without a failure.
  const struct {
    int failingStep;
    std::vector<std::string> steps;
  } cases[] = {
      {-1, {"bind", "openRewrite", "close"}},
      {0, {"bind", "openRewrite", "abandon"}},
      {1, {"bind", "openRewrite", "close", "abandon"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failingStep);
    RecordingTextFile file;
    file.failingStep = c.failingStep;
    file.failCode = 32;
    if (c.failingStep < 0) {
      clearResultsFile(file, kPath);
    } else {
      EXPECT_THROW(clearResultsFile(file, kPath), InOutError);
    }
    EXPECT_EQ(file.steps, c.steps);
    EXPECT_EQ(file.boundPath, kPath);
    EXPECT_EQ(file.bytes, "");
  }
}

}  // namespace
}  // namespace ninefold
