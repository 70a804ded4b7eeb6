#include "solver/solve_sinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/number_text.h"
#include "solver/open_folds.h"
#include "solver/solve_tasks.h"
#include "solver/space_walk.h"
#include "solver/target_text.h"
#include "solver/tests/every_expression.h"
#include "solver/tests/vector_kinds.h"

namespace ninefold {
namespace {

constexpr std::string_view subspace = "3+7/1-";  // 122,880 expressions

// Subspaces of 30,720 expressions each where results come within the
// estimates' reach of a whole number without being one, written
// "2.99999999999997" or "5.00000000000003" (68 of them under the first).
constexpr std::string_view nearWholeSubspaces[] = {"4/6+1*2*", "2/3*1+4*", "1-9*2+5*", "1/3*2+4+",
                                                   "9*8+1/3-"};

// A subspace whose results include some written as a whole number although
// their exact values lie far from it: 1/3-7*8*9-4*5-2/6 is written "-524",
// 3.03e-13 away, and its estimate strays further. The tally must look for
// whole numbers as far out as texts reach, not just next to them.
constexpr std::string_view farWholeTextSubspace = "1/3-7*8*";

// Every expression under the prefix, in the walk's order, with the
// evaluator's result text.
const std::vector<std::pair<std::string, std::string>>& evaluated(
    std::string_view prefix = subspace) {
  static std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> all;
  auto found = all.find(prefix);
  if (found == all.end()) {
    std::vector<std::pair<std::string, std::string>> results;
    forEveryExpression(prefix, [&](std::string_view expression) {
      results.emplace_back(expression, evaluateExpression(expression));
    });
    found = all.emplace(std::string(prefix), std::move(results)).first;
  }
  return found->second;
}

bool isWholeNumberText(const std::string& text) {
  return text.find_first_not_of("-0123456789") == std::string::npos;
}

TEST(TargetSink, CountsAndListsExactlyTheExpressionsWithTheTargetText) {
  std::map<std::string, int> counts;
  for (const auto& [expression, text] : evaluated()) ++counts[text];
  // Some of the texts that occur (whole, fractional, negative, small), and
  // texts next to them that do not.
  std::vector<std::string> targets = {"3.00000000000001", "2.99999999999999", "-1E-5", "0"};
  int i = 0;
  for (const auto& entry : counts) {
    if (i++ % 997 == 0) targets.push_back(entry.first);
  }
  for (const std::string& target : targets) {
    WalkControl control;
    TargetSink sink(valuesWrittenAs(target, '.'), '.', control);
    std::string list;
    sink.listInto(&list);
    SpaceWalk<TargetSink> walk(sink);
    walk.walk(subspace);
    std::string expected;
    for (const auto& [expression, text] : evaluated()) {
      if (text == target) expected += expression + "\n";
    }
    EXPECT_EQ(sink.matches(), static_cast<std::uint64_t>(counts[target])) << target;
    EXPECT_EQ(list, expected) << target;
  }
}

// Where the estimates stray furthest from the exact results (large
// products with thirds added: 9*8*7*4*5+1/3*6+2 is estimated 4.5e-11 away
// from its result 10082.0555555556), every text of the subspace is counted
// in full: the estimates' criterion is widened by their whole bound.
TEST(TargetSink, CountsEveryTextWhereTheEstimatesStrayFurthest) {
  constexpr std::string_view prefix = "9*8*7*4*";
  std::map<std::string, std::uint64_t> counts;
  for (const auto& [expression, text] : evaluated(prefix)) ++counts[text];
  for (const auto& [target, count] : counts) {
    WalkControl control;
    TargetSink sink(valuesWrittenAs(target, '.'), '.', control);
    SpaceWalk<TargetSink> walk(sink);
    walk.walk(prefix);
    ASSERT_EQ(sink.matches(), count) << prefix << ": " << target;
  }
}

// A target that nothing reaches: the nearest texts met below and above
// its values are those of the nearest results, with their counts, also
// when two workers each met some of them.
TEST(TargetSink, NamesTheNearestTextsOfATargetNothingReaches) {
  std::map<long double, std::pair<std::string, std::uint64_t>> texts;  // by value
  for (const auto& [expression, text] : evaluated()) {
    auto& entry = texts[parseNumber(text)];
    entry.first = text;
    ++entry.second;
  }
  auto middle = texts.begin();
  std::advance(middle, texts.size() / 2);
  const auto next = std::next(middle);
  // Between two reached texts; below and above them all.
  const std::string between = formatNumber((middle->first + next->first) / 2);
  ASSERT_NE(between, middle->second.first);
  ASSERT_NE(between, next->second.first);
  const struct {
    std::string target;
    std::optional<std::pair<std::string, std::uint64_t>> below, above;
  } cases[] = {{between, middle->second, next->second},
               {"-1000000", std::nullopt, texts.begin()->second},
               {"1000000", texts.rbegin()->second, std::nullopt}};
  const std::vector<std::string> tasks = tasksUnder(subspace);
  for (const auto& c : cases) {
    WalkControl control;
    std::vector<TargetSink> workers(2, TargetSink(valuesWrittenAs(c.target, '.'), '.', control));
    for (std::size_t task = 0; task < tasks.size(); ++task) {
      SpaceWalk<TargetSink> walk(workers[task % 2]);
      walk.walk(tasks[task]);
    }
    NeighbourTexts neighbours;
    for (const TargetSink& sink : workers) {
      EXPECT_EQ(sink.matches(), 0u) << c.target;
      neighbours.merge(sink.neighbours());
    }
    auto seen = [](const std::optional<NeighbourText>& text) {
      return text ? std::optional(std::pair(text->text, text->count)) : std::nullopt;
    };
    EXPECT_EQ(seen(neighbours.below), c.below) << c.target;
    EXPECT_EQ(seen(neighbours.above), c.above) << c.target;
  }
}

// Workers' neighbours merge to the nearer text of each side, counted over
// the workers that met it; which worker met which does not matter, so the
// merge is held here whatever splits a run's walk.
TEST(NeighbourTexts, MergeToTheNearerTextOfEachSideWithBothCounts) {
  auto text = [](const char* written, std::uint64_t count) {
    return NeighbourText{written, valuesWrittenAs(written, '.'), count};
  };
  auto seen = [](const std::optional<NeighbourText>& neighbour) {
    return neighbour ? std::optional(std::pair(neighbour->text, neighbour->count)) : std::nullopt;
  };
  using Seen = std::optional<std::pair<std::string, std::uint64_t>>;
  const NeighbourTexts near{text("99.5", 3), text("100.5", 4)};
  const NeighbourTexts far{text("99", 5), text("101", 6)};
  const NeighbourTexts none{};
  const struct {
    NeighbourTexts ours, theirs;
    Seen below, above;
    const char* what;
  } cases[] = {
      {far, near, Seen({"99.5", 3}), Seen({"100.5", 4}), "theirs nearer"},
      {near, far, Seen({"99.5", 3}), Seen({"100.5", 4}), "ours nearer"},
      {near, near, Seen({"99.5", 6}), Seen({"100.5", 8}), "the same texts"},
      {none, far, Seen({"99", 5}), Seen({"101", 6}), "only theirs"},
      {far, none, Seen({"99", 5}), Seen({"101", 6}), "only ours"},
      {NeighbourTexts{far.below, near.above}, NeighbourTexts{near.below, far.above},
       Seen({"99.5", 3}), Seen({"100.5", 4}), "one nearer on each side"},
  };
  for (const auto& c : cases) {
    NeighbourTexts merged = c.ours;
    merged.merge(c.theirs);
    EXPECT_EQ(seen(merged.below), c.below) << c.what;
    EXPECT_EQ(seen(merged.above), c.above) << c.what;
  }
}

std::map<std::int64_t, std::uint64_t> talliedUnder(std::string_view prefix, std::uint64_t& notWhole,
                                                   LeafVectors vectors = bestLeafVectors()) {
  WalkControl control;
  WholeSink sink(control);
  SpaceWalk<WholeSink> walk(sink, vectors);
  walk.walk(prefix);
  sink.flush();
  EXPECT_EQ(control.visited, evaluated(prefix).size()) << prefix;
  notWhole = sink.tally().notWhole();
  const auto entries = sink.tally().entries();
  return {entries.begin(), entries.end()};
}

// The tally of a subspace is what the evaluator's texts say, also where
// results lie next to a whole number (whose exact result must be worked
// out: an estimate that close to a whole number does not tell), with every
// kind of vector (each rounds the negative estimates to whole numbers in
// its own way).
TEST(WholeSink, TalliesExactlyTheWholeNumberTexts) {
  std::vector<std::string_view> prefixes = {subspace, farWholeTextSubspace};
  prefixes.insert(prefixes.end(), std::begin(nearWholeSubspaces), std::end(nearWholeSubspaces));
  for (std::string_view prefix : prefixes) {
    std::map<std::int64_t, std::uint64_t> expected;
    std::uint64_t expectedNotWhole = 0;
    for (const auto& [expression, text] : evaluated(prefix)) {
      if (isWholeNumberText(text)) {
        ++expected[std::stoll(text)];
      } else {
        ++expectedNotWhole;
      }
    }
    for (const LeafVectors vectors : vectorKindsHere()) {
      std::uint64_t notWhole = 0;
      EXPECT_EQ(talliedUnder(prefix, notWhole, vectors), expected)
          << prefix << ": a result next to a whole number is tallied only when its text is whole";
      EXPECT_EQ(notWhole, expectedNotWhole) << prefix;
    }
  }
}

// The fixture keeps its point: each of those subspaces holds results whose
// texts are near a whole number but not whole.
TEST(WholeSink, NearWholeSubspacesHoldResultsNextToWholeNumbers) {
  for (std::string_view prefix : nearWholeSubspaces) {
    int nearWhole = 0;
    for (const auto& [expression, text] : evaluated(prefix)) {
      const long double value = parseNumber(text);
      const long double off = value - nearestWhole(value);
      if (!isWholeNumberText(text) && off < 1e-12L && off > -1e-12L) ++nearWhole;
    }
    EXPECT_GE(nearWhole, 6) << prefix;
  }
}

// And that one keeps its point: results written as whole numbers whose
// exact values lie further than 1e-13 from them.
TEST(WholeSink, FarWholeTextSubspaceHoldsWholeTextsFarFromTheirValues) {
  int far = 0;
  for (const auto& [expression, text] : evaluated(farWholeTextSubspace)) {
    if (!isWholeNumberText(text)) continue;
    const long double exact =
        resultOf(replay(OpenFolds(), expression.data(), 0, expression.size()));
    const long double off = exact - std::stoll(text);
    if (off > 1e-13L || off < -1e-13L) ++far;
  }
  EXPECT_GE(far, 100);
}

// The tally and the target counts are two ways to the same answer: for
// every whole number of a subspace, the count of its text.
TEST(WholeSink, AgreesWithTheTargetCountOfEveryWholeNumber) {
  for (std::string_view prefix : nearWholeSubspaces) {
    std::uint64_t notWhole = 0;
    for (const auto& [whole, count] : talliedUnder(prefix, notWhole)) {
      WalkControl control;
      TargetSink sink(valuesWrittenAs(std::to_string(whole), '.'), '.', control);
      SpaceWalk<TargetSink> walk(sink);
      walk.walk(prefix);
      EXPECT_EQ(sink.matches(), count) << prefix << ": " << whole;
    }
  }
}

TEST(WholeNumberWritten, FollowsTheTextNearWholeNumbers) {
  EXPECT_EQ(wholeNumberWritten(100.0L), 100);
  EXPECT_EQ(wholeNumberWritten(-362879.0L), -362879);
  EXPECT_EQ(wholeNumberWritten(0.0L), 0);
  EXPECT_EQ(wholeNumberWritten(1.0L - 1e-17L), 1);  // written "1"
  EXPECT_EQ(wholeNumberWritten(0.5L), std::nullopt);
  EXPECT_EQ(wholeNumberWritten(1.0L + 1e-14L), std::nullopt);  // "1.00000000000001"
  EXPECT_EQ(wholeNumberWritten(1e15L), std::nullopt);          // "1E15"
}

TEST(TargetText, RefusesTextsNoResultIsWritten) {
  struct Case {
    const char* target;
    const char* fault;
  };
  const Case cases[] = {
      {"", "no result text is empty"},
      {"abc", "it is not a number"},
      {"1,5", "it is not a number"},
      {"100.0", "it is not a number text; a result of its value is written '100'"},
      {"1E2", "it is not a number text; a result of its value is written '100'"},
      {" 5", "it is not a number text; a result of its value is written '5'"},
      {"+5", "it is not a number text; a result of its value is written '5'"},
      {"-0", "it is not a number text; a result of its value is written '0'"},
      {"0.1666666666666667",
       "it is not a number text; a result of its value is written "
       "'0.166666666666667'"},
  };
  for (const Case& c : cases) {
    const TargetReading reading = readTarget(c.target, '.');
    EXPECT_FALSE(reading.values) << c.target;
    EXPECT_EQ(reading.fault, c.fault) << c.target;
  }
  for (const char* target : {"100", "-27", "0.5", "2.7557319223986E-6", "0", "1E15"}) {
    EXPECT_TRUE(readTarget(target, '.').values) << target;
  }
  EXPECT_TRUE(readTarget("0,5", ',').values);
  EXPECT_FALSE(readTarget("0.5", ',').values);
}

// The texts of the values at both ends of the extended range: the
// smallest subnormals (each of them a text of its own, the spacing of the
// values there being far above 15 digits), the smallest normal values and
// the largest finite ones (whose text reaches up to the last finite value).
std::vector<std::string> textsAtTheEndsOfTheRange() {
  constexpr long double tiniest = std::numeric_limits<long double>::denorm_min();
  constexpr long double largest = std::numeric_limits<long double>::max();
  std::vector<std::string> texts;
  for (long double value :
       {tiniest, 3 * tiniest, 12345 * tiniest, std::numeric_limits<long double>::min(), largest,
        std::nextafter(largest, 0.0L), largest / 1.0000000000001L}) {
    texts.push_back(formatNumber(value));
    texts.push_back(formatNumber(-value));
  }
  return texts;
}

TEST(TargetText, GivesTheWholeRangeOfValuesWrittenAsTheTarget) {
  std::vector<std::string> targets = {
      "100", "-27", "0.166666666666667", "2.7557319223986E-6", "1", "999999999999999", "-0.0001"};
  for (const std::string& text : textsAtTheEndsOfTheRange()) targets.push_back(text);
  for (const std::string& target : targets) {
    const TargetReading reading = readTarget(target, '.');
    ASSERT_TRUE(reading.values) << target;
    const TextInterval values = *reading.values;
    EXPECT_EQ(values.low, valuesWrittenAs(target, '.').low) << "the same either way";
    EXPECT_LE(values.low, values.high) << target;
    EXPECT_EQ(formatNumber(values.low), target);
    EXPECT_EQ(formatNumber(values.high), target);
    EXPECT_NE(formatNumber(std::nextafter(values.low, -INFINITY)), target);
    EXPECT_NE(formatNumber(std::nextafter(values.high, INFINITY)), target);
  }
  const TextInterval zero = valuesWrittenAs("0", '.');
  EXPECT_EQ(zero.low, 0.0L);
  EXPECT_EQ(zero.high, 0.0L);
}

}  // namespace
}  // namespace ninefold
