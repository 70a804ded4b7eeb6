// ninefold-solve's command line under arbitrary arguments: the bytes,
// split at NUL, are the arguments. The reading never fails in another way
// than a usage error; short of --help or --version, what it takes is what
// the tool can work with: a prefix some expression begins with, a
// separator number texts can use, a thread count from 1 to 256, a positive
// rate, and exactly one of a TARGET, --integers and a number for --nearest.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arithmetic/decimal_separator.h"
#include "arithmetic/expression_check.h"
#include "fuzz/fuzz_input.h"
#include "tools/solve_options.h"

namespace {

void check(bool holds, const char* what) {
  ninefold::fuzz::checkProperty("solve options", holds, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An argument that begins with the byte 0x01 (which is dropped) is one
  // that the Windows tool could not convert exactly.
  std::vector<ninefold::CommandArgument> arguments;
  std::string current;
  auto take = [&] {
    const bool inexact = !current.empty() && current[0] == '\x01';
    arguments.push_back({inexact ? current.substr(1) : current, !inexact});
    current.clear();
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      take();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) take();

  const ninefold::ParsedSolveOptions parsed = ninefold::parseSolveOptions(arguments);
  if (parsed.error) {
    check(!parsed.error->empty(), "an empty usage error");
    return 0;
  }
  if (parsed.help || parsed.version) return 0;  // nothing is asked but the text
  const ninefold::SolveOptions& options = parsed.options;
  check(!ninefold::prefixFault(options.prefix), "a prefix no expression begins with");
  check(!ninefold::decimalSeparatorFault(std::string(1, options.separator)),
        "a separator number texts cannot use");
  check(options.threads <= 256, "too many threads");
  check(std::isfinite(options.rate) && options.rate > 0, "a rate that is not positive");
  check(options.integers + (!options.targets.empty() || !options.targetsFiles.empty()) +
                options.nearestX.has_value() ==
            1,
        "not exactly one of a TARGET, --integers and --nearest");
  check(!options.nearestX || options.nearestCount() <= ninefold::SolveOptions::mostNearestValues,
        "too many values to find");
  check(!(options.integers && options.list), "--list with --integers");
  return 0;
}
