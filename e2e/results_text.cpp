/*
 * Splits a results file into lines while noting whether its line ends are all CR LF, and takes the
 * lines apart as a single report between two borders.
 */
#include "e2e/results_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ninefold::e2e {

std::optional<ResultsText> readResultsText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ResultsText text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    const std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
    // A last line without an end clears the flag, and so does a lone CR or LF, which stays inside
    // its line: "a\nb\r\n" is one line.
    if (end == std::string::npos || line.find_first_of("\r\n") != std::string::npos) {
      text.allLinesEndInCrLf = false;
    }
    text.lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return text;
}

// A file that is missing or cannot be measured is not an empty one.
bool isEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::file_size(file, error) == 0 && !error;
}

std::optional<Report> parseOnlyReport(const std::vector<std::string>& lines) {
  // Two borders and four fixed lines make six, so a report without hits still passes, with empty
  // hitLines.
  if (lines.size() < 6 || lines.front() != reportBorder || lines.back() != reportBorder) {
    return std::nullopt;
  }
  // A third border would mean more than one report.
  if (std::count(lines.begin(), lines.end(), reportBorder) != 2) return std::nullopt;
  return Report{.target = lines[1],
                .elapsed = lines[2],
                .attempts = lines[3],
                .hits = lines[4],
                .hitLines = {lines.begin() + 5, lines.end() - 1}};
}

std::string describe(const ResultsText& text) {
  std::string description = std::to_string(text.lines.size()) + " lines";
  if (!text.allLinesEndInCrLf) description += " (not every line ends in CR LF)";
  description += ":\n";
  // The brackets make blanks at a line's ends visible.
  for (const std::string& line : text.lines) description += "  [" + line + "]\n";
  return description;
}

}  // namespace ninefold::e2e
