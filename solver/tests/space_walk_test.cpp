#include "solver/space_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/number_text.h"

namespace ninefold {
namespace {

struct Visit {
  std::string expression;
  long double value;
};

struct CollectingSink {
  template <class Fold>
  void result(const Fold& fold, const char* expression) {
    const long double exact = fold.exact();
    const long double off = exact - fold.estimate();
    if (off > estimateBound || off < -estimateBound) estimateMissed = true;
    visits.push_back({std::string(expression, 17), exact});
  }
  bool estimateMissed = false;
  bool checkpoint() { return true; }
  std::vector<Visit> visits;
};

std::vector<Visit> walkAll(std::string_view prefix) {
  CollectingSink sink;
  SpaceWalk<CollectingSink> walk(sink);
  EXPECT_TRUE(walk.walk(prefix));
  EXPECT_FALSE(sink.estimateMissed) << "an estimate's bound was too tight under " << prefix;
  return sink.visits;
}

std::uint64_t subspaceSize(std::string_view prefix) {
  const int digitsLeft = 9 - static_cast<int>((prefix.size() + 1) / 2);
  const int signsLeft = 8 - static_cast<int>(prefix.size() / 2);
  std::uint64_t size = 1;
  for (int i = 2; i <= digitsLeft; ++i) size *= i;
  return size << (2 * signsLeft);
}

// Whole subspaces: every expression once, in byte order, each with exactly
// the evaluator's text. Between them they hold chains of every length,
// long differences and sums, and quotients in every position.
TEST(SpaceWalk, GivesTheEvaluatorsTextForEveryExpressionOfASubspace) {
  Evaluator evaluator;
  for (const char* prefix : {"9*8*7*6", "1/2/3/4", "5-7+3/", "2+9-4/1*", "3/7-1/9"}) {
    const std::vector<Visit> visits = walkAll(prefix);
    ASSERT_EQ(visits.size(), subspaceSize(prefix)) << prefix;
    for (std::size_t i = 0; i < visits.size(); ++i) {
      const Visit& visit = visits[i];
      ASSERT_EQ(visit.expression.rfind(prefix, 0), 0u) << visit.expression;
      if (i > 0) {
        ASSERT_LT(visits[i - 1].expression, visit.expression);
      }
      evaluator.loadExpression(visit.expression);
      evaluator.evaluateSlots();
      ASSERT_EQ(formatNumber(visit.value), evaluator.result()) << visit.expression;
    }
  }
}

std::string randomExpression(std::mt19937& random) {
  std::string digits = "123456789";
  std::shuffle(digits.begin(), digits.end(), random);
  std::string expression(17, ' ');
  for (int i = 0; i < 9; ++i) expression[2 * i] = digits[i];
  for (int i = 0; i < 8; ++i) expression[2 * i + 1] = "+-/*"[random() % 4];
  return expression;
}

// Random expressions whole, and the subspaces under random prefixes of
// every length.
TEST(SpaceWalk, GivesTheEvaluatorsTextForARandomSample) {
  std::mt19937 random(20261216);
  Evaluator evaluator;
  for (int n = 0; n < 100000; ++n) {
    const std::string expression = randomExpression(random);
    const std::string prefix = expression.substr(0, n % 4 == 0 ? 11 + n % 7 : 17);
    const std::vector<Visit> visits = walkAll(prefix);
    ASSERT_EQ(visits.size(), subspaceSize(prefix)) << prefix;
    for (const Visit& visit : visits) {
      evaluator.loadExpression(visit.expression);
      evaluator.evaluateSlots();
      ASSERT_EQ(formatNumber(visit.value), evaluator.result()) << visit.expression;
    }
  }
}

struct StoppingSink {
  template <class Fold>
  void result(const Fold&, const char*) {
    ++results;
  }
  bool checkpoint() { return ++checkpoints < 20; }
  int results = 0, checkpoints = 0;
};

TEST(SpaceWalk, StopsWhenTheSinkSaysSo) {
  StoppingSink sink;
  SpaceWalk<StoppingSink> walk(sink);
  EXPECT_FALSE(walk.walk("9"));
  EXPECT_GT(sink.results, 0);
  EXPECT_LT(sink.results, 1000000);
}

}  // namespace
}  // namespace ninefold
