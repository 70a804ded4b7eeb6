#include "results/results_file.h"

#include <string_view>

#include "results/in_out_error.h"

namespace ninefold {
namespace {

constexpr std::string_view kReportRule =
    "**********************************************************";
static_assert(kReportRule.size() == 58);

// The test after each step. What reached the file before stays there; the
// file is released at once so that the next Exit or Clear is not locked out.
void test(TextFile& resultsFile, int code) {
  if (code == 0) return;
  resultsFile.abandon();
  throw InOutError(code);
}

}  // namespace

void appendReport(TextFile& resultsFile, const std::wstring& path, const RunReport& report) {
  resultsFile.bind(path);
  test(resultsFile, resultsFile.openAppend());
  // A report broken off by a full disk, or text added by hand, can leave
  // the file in mid-line; the asterisks still have to start a line, so
  // that each report can be found by them.
  bool atLineStart = true;
  test(resultsFile, resultsFile.atLineStart(atLineStart));
  if (!atLineStart) test(resultsFile, resultsFile.writeLine(""));
  test(resultsFile, resultsFile.writeLine(kReportRule));
  for (const std::string* caption :
       {&report.target, &report.elapsed, &report.attempts, &report.hits})
    test(resultsFile, resultsFile.writeLine(*caption));
  for (const std::string& line : report.listLines)
    if (!line.empty()) test(resultsFile, resultsFile.writeLine(line));
  test(resultsFile, resultsFile.writeLine(kReportRule));
  test(resultsFile, resultsFile.close());
}

void clearResultsFile(TextFile& resultsFile, const std::wstring& path) {
  resultsFile.bind(path);
  test(resultsFile, resultsFile.openRewrite());
  test(resultsFile, resultsFile.close());
}

}  // namespace ninefold
