/*
 * Runs search attempts against a text-keeping display and a stopped clock, and collects the
 * expression each one leaves there.
 */
#include "test_support/attempt_expressions.h"

namespace ninefold {

std::vector<std::string> attemptExpressions(std::size_t count, std::uint32_t seed) {
  ExpressionDisplays display;
  FixedTimeOfDay time;
  // Captured by reference: successive calls return seed, seed + 1 and so on.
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
