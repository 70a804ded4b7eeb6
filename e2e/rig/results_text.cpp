/*
 * Reads the program's results file back and takes it apart for the tests. readResultsText splits
 * the bytes into lines and notes whether the line ends are right, parseOnlyReport picks the fields
 * of a single report from those lines, and readHitLine splits one hit into expression and time.
 * Text of the wrong form gives nothing instead of an exception.
 */
#include "e2e/rig/results_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "arithmetic/expression_check.h"
#include "arithmetic/expression_shape.h"
#include "search/search.h"

namespace ninefold::e2e {

std::optional<ResultsText> readResultsText(const std::filesystem::path& file) {
  // Binary mode keeps CR and LF as they are in the file, which the line end check relies on.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ResultsText text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    const std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
    // "a\r\nb" gives the lines a and b and clears the flag, since b has no end. A lone CR or LF
    // inside a line clears it too and stays in the line.
    if (end == std::string::npos || line.find_first_of("\r\n") != std::string::npos) {
      text.allLinesEndInCrLf = false;
    }
    text.lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return text;
}

bool isEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  // A missing file is not an empty one: file_size then sets `error`.
  return std::filesystem::file_size(file, error) == 0 && !error;
}

std::optional<Report> parseOnlyReport(const std::vector<std::string>& lines) {
  // Six lines are two borders and four heading lines, which leaves hitLines empty; a seventh makes
  // one hit.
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
  for (const std::string& line : text.lines) description += "  [" + line + "]\n";
  return description;
}

namespace {

bool isElapsedText(std::string_view text) {
  const std::size_t hoursEnd = text.find(':');
  // Two or more hour digits, then exactly six characters: 12:34:56 has its first colon at 2 and
  // size 8, 100:00:00 at 3 and size 9.
  if (hoursEnd == std::string_view::npos || hoursEnd < 2 || text.size() != hoursEnd + 6) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool colon = i == hoursEnd || i == hoursEnd + 3;
    if (colon ? text[i] != ':' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

}  // namespace

std::optional<HitLine> readHitLine(std::string_view line) {
  const std::size_t prefix = expressionLength + hitSeparator.size();
  // The length is tested first, because the later substr calls need the line to reach past the
  // prefix.
  if (line.size() <= prefix || expressionFault(line.substr(0, expressionLength)) ||
      line.substr(expressionLength, hitSeparator.size()) != hitSeparator ||
      !isElapsedText(line.substr(prefix))) {
    return std::nullopt;
  }
  return HitLine{std::string(line.substr(0, expressionLength)), std::string(line.substr(prefix))};
}

// Checks nothing, so the text must already have the form isElapsedText accepts. 01:02:03 gives
// 3600 + 120 + 3 = 3723.
long long secondsOf(std::string_view elapsed) {
  const std::size_t hoursEnd = elapsed.find(':');
  long long hours = 0;
  for (char c : elapsed.substr(0, hoursEnd)) hours = hours * 10 + (c - '0');
  const auto field = [&](std::size_t at) {
    return (elapsed[at] - '0') * 10 + (elapsed[at + 1] - '0');
  };
  return hours * 3600 + field(hoursEnd + 1) * 60 + field(hoursEnd + 4);
}

}  // namespace ninefold::e2e
