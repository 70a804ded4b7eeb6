#include "solver/space_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/number_text.h"
#include "solver/tests/vector_kinds.h"
#include "test_support/random_expression.h"

namespace ninefold {
namespace {

struct Visit {
  std::string expression;
  long double value;
};

// Looks at every leaf: the criterion "near a whole number, within any
// distance" picks them all, with their clean flags. Notes whether an
// estimate strayed further than its bound, and whether a clean estimate
// differed from the exact result.
struct CollectingSink {
  LeafCriterion criterion() const {
    LeafCriterion all;
    all.kind = LeafCriterion::Kind::nearWhole;
    all.reach = HUGE_VAL;
    return all;
  }
  template <class Leaves>
  void block(const LeafBlock& block, Leaves& leaves) {
    EXPECT_EQ(block.selected, ~0u);
    for (int leaf = 0; leaf < blockLeaves; ++leaf) {
      const long double exact = leaves.exact(leaf);
      const long double off = exact - block.estimateOf(leaf);
      if (off > estimateBound || off < -estimateBound) estimateMissed = true;
      if (block.isClean(leaf)) {
        ++cleanLeaves;
        if (exact != block.estimateOf(leaf)) cleanMissed = true;
      }
      visits.push_back({std::string(leaves.expression(leaf), expressionLength), exact});
    }
  }
  void exactLeaf(long double value, const char* expression) {
    visits.push_back({std::string(expression, expressionLength), value});
  }
  bool checkpoint() { return true; }

  bool estimateMissed = false;
  bool cleanMissed = false;
  std::uint64_t cleanLeaves = 0;
  std::vector<Visit> visits;
};

CollectingSink walkAll(std::string_view prefix, LeafVectors vectors = bestLeafVectors()) {
  CollectingSink sink;
  SpaceWalk<CollectingSink> walk(sink, vectors);
  EXPECT_TRUE(walk.walk(prefix));
  EXPECT_FALSE(sink.estimateMissed) << "an estimate strayed beyond its bound under " << prefix;
  EXPECT_FALSE(sink.cleanMissed) << "a clean estimate was not the exact result under " << prefix;
  return sink;
}

std::uint64_t subspaceSize(std::string_view prefix) {
  const int digitsLeft = 9 - static_cast<int>((prefix.size() + 1) / 2);
  const int signsLeft = 8 - static_cast<int>(prefix.size() / 2);
  std::uint64_t size = 1;
  for (int i = 2; i <= digitsLeft; ++i) size *= i;
  return size << (2 * signsLeft);
}

// Whole subspaces: every expression once, in byte order, each with exactly
// the evaluator's text, with every kind of vector this processor has.
// Between them they hold chains of every length, long differences and
// sums, quotients in every position, and (under the halves and quarters)
// many results that are exact fractions, whose estimates are clean.
TEST(SpaceWalk, GivesTheEvaluatorsTextForEveryExpressionOfASubspace) {
  Evaluator evaluator;
  for (const LeafVectors vectors : vectorKindsHere()) {
    for (const char* prefix :
         {"9*8*7*6", "1/2/3/4", "5-7+3/", "2+9-4/1*", "3/7-1/9", "8/4/2+", "6/4-1/", "9*5/3"}) {
      const CollectingSink sink = walkAll(prefix, vectors);
      const std::vector<Visit>& visits = sink.visits;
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
}

// The clean shortcut is taken where the values are exact fractions of
// powers of two, and must not be where a quotient is not.
TEST(SpaceWalk, TakesEstimatesAsExactOnlyWhereEveryValueIsClean) {
  // 8/4/2 and 6/4 give clean chains: most leaves under them are clean.
  EXPECT_GT(walkAll("8/4/2+").cleanLeaves, 30000u);
  EXPECT_GT(walkAll("6/4-1/").cleanLeaves, 5000u);
  // A third is never clean, and with 3, 6 and 9 used up nothing after it
  // can cancel it (a third can vanish in the rounding of 1/3 + 2/3).
  EXPECT_EQ(walkAll("1/3+6+9").cleanLeaves, 0u);
}

// Random expressions whole, and the subspaces under random prefixes of
// every length.
TEST(SpaceWalk, GivesTheEvaluatorsTextForARandomSample) {
  std::mt19937 random(20261216);
  Evaluator evaluator;
  for (int n = 0; n < 100000; ++n) {
    const std::string expression = randomExpression(random);
    const std::string prefix = expression.substr(0, n % 4 == 0 ? 11 + n % 7 : 17);
    const std::vector<Visit> visits = walkAll(prefix).visits;
    ASSERT_EQ(visits.size(), subspaceSize(prefix)) << prefix;
    for (const Visit& visit : visits) {
      evaluator.loadExpression(visit.expression);
      evaluator.evaluateSlots();
      ASSERT_EQ(formatNumber(visit.value), evaluator.result()) << visit.expression;
    }
  }
}

// The vectors work out what the state's own steps do, leaf by leaf: the
// same estimates (but for the order of the roundings), the same clean
// flags, the same picks. The states are those after seven digits under a
// few subspaces of every kind.
TEST(LeafBlock, VectorsAgreeWithTheStepsOneByOne) {
  LeafCriterion nearWhole;
  nearWhole.kind = LeafCriterion::Kind::nearWhole;
  nearWhole.reach = 3e-8;
  const LeafCriterion interval{LeafCriterion::Kind::interval, -5, 50, 0};
  std::mt19937 random(17);
  int blocks = 0;
  for (int n = 0; n < 3000; ++n) {
    const std::string prefix = randomExpression(random).substr(0, 13);
    unsigned remaining = 0x3fe;
    for (std::size_t i = 0; i < prefix.size(); i += 2) remaining &= ~(1u << (prefix[i] - '0'));
    const int lower = std::countr_zero(remaining);
    const int higher = std::countr_zero(remaining & (remaining - 1));
    EstimateState state =
        estimateStateOf(OpenFolds{.product = static_cast<long double>(prefix[0] - '0')});
    for (std::size_t i = 1; i < prefix.size(); i += 2) {
      state = estimateAfter(state, prefix[i], prefix[i + 1] - '0');
    }
    for (const LeafCriterion& criterion : {nearWhole, interval}) {
      LeafBlock expected;
      estimateBlockOneByOne(state, lower, higher, criterion, expected);
      for (const LeafVectors vectors : vectorKindsHere()) {
        LeafBlock block;
        estimateBlock(state, lower, higher, criterion, block, vectors);
        for (int leaf = 0; leaf < blockLeaves; ++leaf) {
          const double want = expected.estimateOf(leaf);
          ASSERT_NEAR(block.estimateOf(leaf), want, 1e-9 * (1 + std::fabs(want)))
              << prefix << " leaf " << leaf;
        }
        ASSERT_EQ(block.selected, expected.selected) << prefix;
        ASSERT_EQ(block.clean, expected.clean) << prefix;
        ++blocks;
      }
    }
  }
  EXPECT_GE(blocks, 6000);
}

struct StoppingSink {
  LeafCriterion criterion() const { return {}; }
  template <class Leaves>
  void block(const LeafBlock&, Leaves&) {
    results += blockLeaves;
  }
  void exactLeaf(long double, const char*) { ++results; }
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
