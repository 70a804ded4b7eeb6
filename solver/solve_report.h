#pragma once
// The texts ninefold-solve writes for its answers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solver/nearest_values.h"
#include "solver/solve_sinks.h"

namespace ninefold {

// Which expressions were visited: all of them, or those under a prefix.
struct SolveSpace {
  std::string prefix;
  std::uint64_t expressions;
};

// With no match, it names the nearest result texts met below and above.
std::string targetReport(std::string_view target, std::uint64_t matches, const SolveSpace& space,
                         double rate, const NeighbourTexts& neighbours);

// A target no result text can be, answered without the walk.
std::string impossibleTargetReport(std::string_view target, std::string_view reason);

// One line a value, nearest first: its number text, its difference from X
// (value - X) with as many digits as it takes to tell neighbouring lines
// apart, how many expressions give exactly that value, and the first of
// them, separated by tabs.
std::string nearestLines(const std::vector<NearestValues::Value>& values, const Nearness& nearness,
                         char decimalSeparator);
// What the lines are: `number` is X as it was given.
std::string nearestReport(std::string_view number, std::size_t lines, const SolveSpace& space);

std::string wholeTallyLines(const WholeTally& tally);
std::string wholeTallyReport(const WholeTally& tally, const SolveSpace& space);

// "41 s", "1 h 8 min", "3.2 days", "12 years".
std::string durationText(double seconds);

}  // namespace ninefold
