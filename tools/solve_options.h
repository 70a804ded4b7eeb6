#pragma once
// The command line of ninefold-solve.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "arithmetic/decimal_separator.h"
#include "arithmetic/written_number.h"
#include "tools/command_line.h"

namespace ninefold {

struct SolveOptions {
  // The defaults and bounds, as the help states them.
  static constexpr std::size_t defaultNearestCount = 10;
  static constexpr std::size_t mostNearestValues = 1000;  // a whole screen of lines and more
  static constexpr unsigned mostThreads = 256;
  static constexpr unsigned defaultRate = 100;  // the window's attempts per second

  std::vector<std::string> targets;       // none with --integers and --nearest
  std::vector<std::string> targetsFiles;  // --targets FILE, each: one target a line ("-": stdin)
  bool list = false;
  bool walk = false;  // visit every expression, even where the value classes answer
  bool integers = false;
  std::optional<std::string> nearestText;  // the X of --nearest X, as given
  std::optional<WrittenNumber> nearestX;   // and as read, with the separator
  std::optional<std::size_t> count;        // how many values --nearest finds

  std::size_t nearestCount() const { return count.value_or(defaultNearestCount); }
  bool quiet = false;
  std::string prefix;
  char separator = fallbackDecimalSeparator;
  unsigned threads = 0;       // 0: one per core
  double rate = defaultRate;  // attempts per second, for the expected time
  // How answers are written: as sentences, or as a table for scripts
  // (tab-separated, a header line, plain numbers).
  enum class Format { text, tsv } format = Format::text;
};

struct ParsedSolveOptions {
  SolveOptions options;
  bool help = false;
  bool version = false;
  std::optional<std::string> error;  // a usage error, said as it is
};

// The arguments after the program's name.
ParsedSolveOptions parseSolveOptions(std::span<const CommandArgument> arguments);

// The whole text of --help.
std::string solveUsage();

}  // namespace ninefold
