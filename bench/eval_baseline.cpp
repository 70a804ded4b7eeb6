// ninefold-eval-baseline: what ninefold-eval does, with the benchmark's
// baseline fold (test_support/naive_evaluator.h, over the C runtime's
// conversions), for timing the tool against it on the same input
// (scripts/measure-eval.sh). Reads one expression per line, writes one
// number text per line; it trusts its input.

#include <cstdio>
#include <iostream>
#include <string>

#include "arithmetic/x87_precision.h"
#include "test_support/naive_evaluator.h"

int main() {
  ninefold::ensureExtendedPrecision();
  std::ios::sync_with_stdio(false);
  std::string line, output;
  while (std::getline(std::cin, line)) {
    output += ninefold::naiveEvaluate(line);
    output += '\n';
    if (output.size() > (1 << 16)) {
      std::fwrite(output.data(), 1, output.size(), stdout);
      output.clear();
    }
  }
  std::fwrite(output.data(), 1, output.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 3;
}
