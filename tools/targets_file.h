#pragma once
// The targets of ninefold-solve --targets FILE: one a line (LF or CR LF),
// each a target as on the command line. Lines that can be no target (empty
// ones, ones with control bytes, ones too long to hold) are named on
// standard error with their line numbers and skipped, as ninefold-eval
// names the lines that are no expressions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold {

// Longer lines are named, not held: no result text comes near it.
inline constexpr std::size_t longestTargetLine = 1024;

// Why a line (`length` bytes, of which `text` holds up to
// longestTargetLine) can be no target, or nothing when it can.
std::optional<std::string> targetLineFault(std::string_view text, std::uint64_t length);

struct TargetsFile {
  std::vector<std::string> targets;
  std::uint64_t badLines = 0;
  std::optional<std::string> failure;  // the file could not be read: why
};
TargetsFile readTargetsFile(const std::string& path);

}  // namespace ninefold
