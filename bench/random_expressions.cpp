// ninefold-random-expressions: COUNT expressions drawn as the search's
// attempts draw them, one per line, the same ones for the same SEED: the
// input of scripts/measure-eval.sh.
//
//   ninefold-random-expressions COUNT [SEED]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_support/attempt_expressions.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ninefold-random-expressions COUNT [SEED]\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  const auto seed = argc == 3 ? static_cast<std::uint32_t>(std::atol(argv[2])) : 1u;
  for (const std::string& expression :
       ninefold::attemptExpressions(static_cast<std::size_t>(count < 0 ? 0 : count), seed)) {
    std::printf("%s\n", expression.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 3;
}
