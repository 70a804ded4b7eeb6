#pragma once
// The texts ninefold-solve writes for its answers.

#include <cstdint>
#include <string>
#include <string_view>

#include "solver/solve_sinks.h"

namespace ninefold {

// Which expressions were visited: all of them, or those under a prefix.
struct SolveSpace {
  std::string prefix;
  std::uint64_t expressions;
};

std::string targetReport(std::string_view target, std::uint64_t matches, const SolveSpace& space,
                         double rate);

// A target no result text can be, answered without the walk.
std::string impossibleTargetReport(std::string_view target, std::string_view reason);

std::string wholeTallyLines(const WholeTally& tally);
std::string wholeTallyReport(const WholeTally& tally, const SolveSpace& space);

// "41 s", "1 h 8 min", "3.2 days", "12 years".
std::string durationText(double seconds);

}  // namespace ninefold
