#pragma once
// Reading back what Ninefold wrote to its results file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold::e2e {

struct ResultsText {
  std::vector<std::string> lines;  // without their line ends
  bool allLinesEndInCrLf = true;   // the last one too, and no lone CR or LF anywhere
};

std::optional<ResultsText> readResultsText(
    const std::filesystem::path& file);               // nothing if missing
bool isEmptyFile(const std::filesystem::path& file);  // false if missing

struct Report {
  std::string target;
  std::string elapsed;
  std::string attempts;
  std::string hits;
  std::vector<std::string> hitLines;
};

inline const std::string reportBorder(58, '*');

// The lines as one report (border, four fields, hit lines, border), or
// nothing when they are not exactly one.
std::optional<Report> parseOnlyReport(const std::vector<std::string>& lines);

// A hit line's parts: a well-formed expression, the search's separator and
// an elapsed text (hours of two digits or more, minutes and seconds of two).
struct HitLine {
  std::string expression;
  std::string elapsed;
};
std::optional<HitLine> readHitLine(std::string_view line);  // nothing when it is none

// The seconds an elapsed text counts.
long long secondsOf(std::string_view elapsed);

// The file's lines for a failure message.
std::string describe(const ResultsText& text);

}  // namespace ninefold::e2e
