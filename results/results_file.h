#pragma once
// The two actions on the results file: Exit appends the run's report, Clear
// empties the file. Both throw InOutError at the first step that fails.

#include <string>
#include <vector>

#include "results/text_file.h"

namespace ninefold {

// The window's texts at the moment of Exit, in its single-byte code page.
struct RunReport {
  std::string target;
  std::string elapsed;
  std::string attempts;
  std::string hits;
  std::vector<std::string> listLines;
};

// Appends one report to the existing file at `path`.
void appendReport(TextFile& resultsFile, const std::wstring& path, const RunReport& report);

// Leaves an empty file at `path`, creating it if needed.
void clearResultsFile(TextFile& resultsFile, const std::wstring& path);

}  // namespace ninefold
