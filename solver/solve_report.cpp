/*
 * Builds the answers for a target, for the nearest values and for the whole-number tally as plain
 * strings; nothing is printed and no state is kept between calls. Small helpers group thousands,
 * name the space walked and scale a time to a fitting unit. The nearest values take two passes:
 * their exact differences from X are collected first, then one digit count is chosen for all of
 * them before a line is written. The tally report reads its extremes and its gap off one sorted
 * list.
 */
#include "solver/solve_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arithmetic/exact_number.h"
#include "arithmetic/number_text.h"
#include "arithmetic/quoted_text.h"

namespace ninefold {
namespace {

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "23,781,703,680"
std::string grouped(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so an insertion never shifts the places still to come. Stopping at 3
  // keeps a comma off the front: "123456" gets one at place 3 and is done.
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

std::string spaceText(const SolveSpace& space) {
  std::string text = grouped(space.expressions) + " expressions";
  if (!space.prefix.empty()) text += " that begin with " + quotedText(space.prefix);
  return text;
}

// "'1197.99999999999' below (2 expressions)"
std::string neighbourText(const std::optional<NeighbourText>& neighbour, const char* side) {
  if (!neighbour) return std::string("none ") + side;
  return quotedText(neighbour->text) + " " + side + " (" + grouped(neighbour->count) +
         (neighbour->count == 1 ? " expression)" : " expressions)");
}

}  // namespace

std::string durationText(double seconds) {
  constexpr double minute = 60, hour = 3600, day = 86400, year = 365.25 * day;
  if (seconds < 1) return formatted("%.2g s", seconds);
  if (seconds < minute) return formatted("%.0f s", seconds);
  if (seconds < hour) {
    // Rounded before it is split, so that the seconds never read 60: 119.7 becomes 120 and gives
    // "2 min 0 s", where splitting first would give "1 min 60 s".
    const double whole = std::round(seconds);
    return formatted("%.0f min ", std::floor(whole / minute)) +
           formatted("%.0f s", std::fmod(whole, minute));
  }
  if (seconds < day) {
    const double minutes = std::round(seconds / minute);
    return formatted("%.0f h ", std::floor(minutes / 60)) +
           formatted("%.0f min", std::fmod(minutes, 60));
  }
  if (seconds < year) return formatted("%.1f days", seconds / day);
  return formatted("%.3g years", seconds / year);
}

std::string targetReport(std::string_view target, std::uint64_t matches, const SolveSpace& space,
                         double rate, const NeighbourTexts& neighbours) {
  // Has to come before the division below: with no match the chance would be 0 and its inverse
  // infinite. The neighbours are read only on this path.
  if (matches == 0) {
    return "No expression of the " + spaceText(space) + " gives " + quotedText(target) +
           ": the search would never find it.\n" +
           "The nearest result texts: " + neighbourText(neighbours.below, "below") + ", " +
           neighbourText(neighbours.above, "above") + ".\n";
  }
  const double chance = static_cast<double>(matches) / static_cast<double>(space.expressions);
  // The mean number of independent attempts up to the first hit: 4 matches among 1,000 expressions
  // make a chance of 0.004, so 250 attempts, which at 10 a second take "25 s".
  const double attempts = 1 / chance;
  return quotedText(target) + " is the result of " + grouped(matches) + " of the " +
         spaceText(space) + ".\n" + "Chance per attempt: " + formatted("%.6g", chance) +
         formatted(" (1 in %.6g)\n", attempts) +
         "Expected attempts to the first hit: " + formatted("%.6g\n", attempts) +
         "Expected time to the first hit at " + formatted("%g", rate) +
         " attempts a second: " + durationText(attempts / rate) + "\n";
}

std::string impossibleTargetReport(std::string_view target, std::string_view reason) {
  return quotedText(target) + " can never match: " + std::string(reason) +
         ". The search would never find it.\n";
}

namespace {

struct Difference {
  int sign;
  ExactNumber::Digits digits;  // all of them

  // With `significant` digits, and a sign always ("0" for none).
  std::string text(std::size_t significant, char decimalSeparator) const {
    if (sign == 0) return "0";
    return (sign < 0 ? "-" : "+") +
           generalForm(roundedDigits(digits, significant), decimalSeparator);
  }
};

// How many significant digits the differences are shown with: six at
// least, and at least up to the first digit in which two neighbouring
// differences differ (so one more than the fewest, where rounding alone
// would already tell them apart); more while a carry in the rounding still
// makes two read alike.
std::size_t digitsToTellApart(const std::vector<Difference>& differences) {
  // `most` becomes the length of the longest expansion: with that many digits nothing is rounded
  // away, so the search at the end stops there.
  std::size_t significant = 6, most = 1;
  for (const Difference& difference : differences) {
    most = std::max(most, difference.digits.digits.size());
  }
  for (std::size_t i = 1; i < differences.size(); ++i) {
    const Difference& a = differences[i - 1];
    const Difference& b = differences[i];
    // Sign or exponent sets such a pair apart before rounding; should rounding still make the two
    // read alike, the comparison of texts below catches it.
    if (a.sign != b.sign || a.digits.exponent != b.digits.exponent) continue;
    // This form of mismatch copes with expansions of unequal length. For 12345678 and 12345689 the
    // first difference is at index 6, so seven digits are asked for, which round to 1234568 and
    // 1234569.
    const auto differ = std::mismatch(a.digits.digits.begin(), a.digits.digits.end(),
                                      b.digits.digits.begin(), b.digits.digits.end());
    significant = std::max<std::size_t>(
        significant, static_cast<std::size_t>(differ.first - a.digits.digits.begin()) + 1);
  }
  // Compares the texts as rounded, since a carry can undo a difference: 12345676 and 12345681
  // differ in the seventh digit, yet both round to 1234568 there, so an eighth is taken.
  auto apart = [&](std::size_t digits) {
    for (std::size_t i = 1; i < differences.size(); ++i) {
      if (differences[i - 1].text(digits, '.') == differences[i].text(digits, '.')) return false;
    }
    return true;
  };
  while (significant < most && !apart(significant)) ++significant;
  return significant;
}

}  // namespace

std::string nearestLines(const std::vector<NearestValues::Value>& values, const Nearness& nearness,
                         char decimalSeparator) {
  std::vector<Difference> differences;
  differences.reserve(values.size());
  for (const NearestValues::Value& value : values) {
    const ExactNumber difference = nearness.difference(value.value);
    // Kept in the order of `values`, because the loop that writes the lines pairs the two by
    // index.
    differences.push_back({difference.sign(), difference.digits()});
  }
  const std::size_t significant = digitsToTellApart(differences);
  std::string lines;
  for (std::size_t i = 0; i < values.size(); ++i) {
    lines += formatNumber(values[i].value, decimalSeparator) + '\t' +
             differences[i].text(significant, decimalSeparator) + '\t' +
             std::to_string(values[i].count) + '\t' +
             std::string(values[i].first.data(), values[i].first.size()) + '\n';
  }
  return lines;
}

std::string nearestReport(std::string_view number, std::size_t lines, const SolveSpace& space) {
  if (lines == 0) return "No expression to look at.\n";
  return std::string(lines == 1 ? "The result value"
                                : "The " + std::to_string(lines) + " result values") +
         " of the " + spaceText(space) + " nearest to " + quotedText(number) +
         ", nearest first; on each line its number text, its difference from " +
         quotedText(number) +
         ", how many expressions give exactly that value, and the first of them in byte order.\n";
}

std::string wholeTallyLines(const WholeTally& tally) {
  std::string lines;
  for (const auto& [whole, count] : tally.entries()) {
    lines += std::to_string(whole) + '\t' + std::to_string(count) + '\n';
  }
  return lines;
}

std::string wholeTallyReport(const WholeTally& tally, const SolveSpace& space) {
  const auto entries = tally.entries();
  std::int64_t lowestUnreached = 1;
  for (const auto& entry : entries) {
    // One sweep is enough because the entries are distinct and increasing: with -3, 1, 2 and 4 the
    // candidate goes from 1 to 2 to 3 and stays, as 4 is already past it.
    if (entry.first == lowestUnreached) ++lowestUnreached;
  }
  std::string report;
  if (entries.empty()) {
    report = "No result is a whole number.\n";
  } else {
    auto mostFrequent = entries.front();  // the lowest of equally frequent ones
    for (const auto& entry : entries) {
      if (entry.second > mostFrequent.second) mostFrequent = entry;
    }
    report = "Most frequent whole number: " + std::to_string(mostFrequent.first) + " (" +
             grouped(mostFrequent.second) + " expressions)\n";
  }
  report +=
      "Lowest positive whole number that nothing reaches: " + std::to_string(lowestUnreached) +
      "\n";
  // The ends of the list are the extremes because it is sorted; on an empty list front() and
  // back() are undefined.
  if (!entries.empty()) {
    report += "Highest whole number reached: " + std::to_string(entries.back().first) + "\n" +
              "Lowest whole number reached: " + std::to_string(entries.front().first) + "\n";
  }
  return report + "Results that are not whole numbers: " + grouped(tally.notWhole()) + " of the " +
         spaceText(space) + "\n";
}

}  // namespace ninefold
