#pragma once
// The command line of ninefold-solve.

#include <optional>
#include <string>

namespace ninefold {

struct SolveOptions {
  std::optional<std::string> target;  // absent with --integers
  bool list = false;
  bool integers = false;
  bool quiet = false;
  std::string prefix;
  char separator = '.';
  unsigned threads = 0;  // 0: one per core
  double rate = 100;     // attempts per second, for the expected time
};

struct ParsedSolveOptions {
  SolveOptions options;
  bool help = false;
  std::optional<std::string> error;  // a usage error, said as it is
};

ParsedSolveOptions parseSolveOptions(int argc, const char* const* argv);

// The whole text of --help.
std::string solveUsage();

}  // namespace ninefold
