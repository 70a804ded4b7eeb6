#include "test_support/attempt_expressions.h"

#include <string_view>

#include "search/search.h"

namespace ninefold {
namespace {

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

std::vector<std::string> attemptExpressions(std::size_t count, std::uint32_t seed) {
  ExpressionDisplay display;
  FixedTime time;
  CounterSeededRandom random([&seed] { return seed++; });
  Search search(display, time, random);
  std::vector<std::string> expressions;
  expressions.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    search.runAttempt();
    expressions.push_back(display.expression);
  }
  return expressions;
}

}  // namespace ninefold
