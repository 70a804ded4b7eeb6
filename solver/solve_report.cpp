#include "solver/solve_report.h"

#include <cmath>
#include <cstdio>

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
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

std::string spaceText(const SolveSpace& space) {
  std::string text = grouped(space.expressions) + " expressions";
  if (!space.prefix.empty()) text += " that begin with " + quotedText(space.prefix);
  return text;
}

}  // namespace

std::string durationText(double seconds) {
  constexpr double minute = 60, hour = 3600, day = 86400, year = 365.25 * day;
  if (seconds < 1) return formatted("%.2g s", seconds);
  if (seconds < minute) return formatted("%.0f s", seconds);
  if (seconds < hour) {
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
                         double rate) {
  if (matches == 0) {
    return "No expression of the " + spaceText(space) + " gives " + quotedText(target) +
           ": the search would never find it.\n";
  }
  const double chance = static_cast<double>(matches) / static_cast<double>(space.expressions);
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
  if (!entries.empty()) {
    report += "Highest whole number reached: " + std::to_string(entries.back().first) + "\n" +
              "Lowest whole number reached: " + std::to_string(entries.front().first) + "\n";
  }
  return report + "Results that are not whole numbers: " + grouped(tally.notWhole()) + " of the " +
         spaceText(space) + "\n";
}

}  // namespace ninefold
