#pragma once
// The command line of ninefold-solve.

#include <optional>
#include <span>
#include <string>

#include "arithmetic/decimal_separator.h"
#include "arithmetic/written_number.h"
#include "tools/command_line.h"

namespace ninefold {

struct SolveOptions {
  std::optional<std::string> target;  // absent with --integers and --nearest
  bool list = false;
  bool integers = false;
  std::optional<std::string> nearestText;  // --nearest X as given
  std::optional<WrittenNumber> nearest;    // and as read, with the separator
  std::optional<std::size_t> count;        // how many values --nearest finds; absent: 10

  std::size_t nearestCount() const { return count.value_or(10); }
  bool quiet = false;
  std::string prefix;
  char separator = fallbackDecimalSeparator;
  unsigned threads = 0;  // 0: one per core
  double rate = 100;     // attempts per second, for the expected time
};

struct ParsedSolveOptions {
  SolveOptions options;
  bool help = false;
  std::optional<std::string> error;  // a usage error, said as it is
};

// The arguments after the program's name.
ParsedSolveOptions parseSolveOptions(std::span<const CommandArgument> arguments);

// The whole text of --help.
std::string solveUsage();

}  // namespace ninefold
