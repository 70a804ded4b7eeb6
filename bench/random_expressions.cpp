// ninefold-random-expressions: COUNT expressions drawn as the search's
// attempts draw them, one per line, the same ones for the same SEED: the
// input of scripts/measure-eval.sh.
//
//   ninefold-random-expressions COUNT [SEED]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "search/search.h"

namespace {

using namespace ninefold;

// Displays that keep only the expression.
class ExpressionDisplay : public SearchDisplays {
 public:
  void setExpressionText(std::string_view text) override { expression.assign(text); }
  void setAttemptsText(std::string_view) override {}
  void setHitsText(std::string_view) override {}
  void setElapsedText(std::string_view) override {}
  std::string_view targetText() override { return ""; }
  void setListColour(std::uint32_t) override {}
  void addListLine(std::string_view) override {}
  std::string expression;
};

class FixedTime : public TimeOfDaySource {
 public:
  std::string timeOfDayText() override { return "12:00:00"; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ninefold-random-expressions COUNT [SEED]\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  std::uint32_t counter = argc == 3 ? static_cast<std::uint32_t>(std::atol(argv[2])) : 1;
  ExpressionDisplay display;
  FixedTime time;
  CounterSeededRandom random([&counter] { return counter++; });
  Search search(display, time, random);
  for (long i = 0; i < count; ++i) {
    search.runAttempt();
    std::printf("%s\n", display.expression.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 3;
}
