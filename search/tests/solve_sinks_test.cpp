/*
 * Checks the sinks fed by the expression walk against a reference built another way: each
 * expression of one subspace is evaluated again from its text, and counts, lists and tallies are
 * recomputed from those texts. The reference is built once and shared by the two sink tests, while
 * each sink under test gets its own control and walk. The remaining tests pin the rules the sinks
 * depend on: when a value is written as a whole number, which target texts are accepted, and which
 * range of values shares one text.
 */
#include "search/solve_sinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "search/evaluator.h"
#include "search/target_text.h"

namespace ninefold {
namespace {

constexpr std::string_view subspace = "3+7/1-";  // 122,880 expressions

struct EvaluatingSink {
  // The fold is ignored and the text evaluated instead, so the reference does not rest on the
  // walk's own arithmetic.
  template <class Fold>
  void result(const Fold&, const char* expression) {
    const std::string text(expression, 17);
    results.emplace_back(text, evaluateExpression(text));
  }
  bool checkpoint() { return true; }
  std::vector<std::pair<std::string, std::string>> results;
};

// Every expression under the subspace, in the walk's order, with the
// evaluator's result text.
const std::vector<std::pair<std::string, std::string>>& evaluated() {
  // A static local, so the walk runs at the first call only and the returned reference stays valid
  // for later tests.
  static const auto all = [] {
    EvaluatingSink sink;
    SpaceWalk<EvaluatingSink> walk(sink);
    walk.walk(subspace);
    return sink.results;
  }();
  return all;
}

TEST(TargetSink, CountsAndListsExactlyTheExpressionsWithTheTargetText) {
  std::map<std::string, int> counts;
  for (const auto& [expression, text] : evaluated()) ++counts[text];
  // Some of the texts that occur (whole, fractional, negative, small), and
  // texts next to them that do not.
  std::vector<std::string> targets = {"3.00000000000001", "2.99999999999999", "-1E-5", "0"};
  int i = 0;
  for (const auto& entry : counts) {
    // Takes entries 0, 997, 1994 and so on in text order, so the sample is the same on every run.
    if (i++ % 997 == 0) targets.push_back(entry.first);
  }
  for (const std::string& target : targets) {
    WalkControl control;
    // The sink is given a range of values, whereas the expected list compares texts; a range one
    // step too wide or narrow could show up as a mismatch.
    TargetSink sink(valuesWrittenAs(target, '.'), control);
    std::string list;
    sink.listInto(&list);
    SpaceWalk<TargetSink> walk(sink);
    walk.walk(subspace);
    std::string expected;
    for (const auto& [expression, text] : evaluated()) {
      if (text == target) expected += expression + "\n";
    }
    // For a text that never occurs, indexing inserts a zero, which is the count expected of it.
    EXPECT_EQ(sink.matches(), static_cast<std::uint64_t>(counts[target])) << target;
    EXPECT_EQ(list, expected) << target;
  }
}

TEST(WholeSink, TalliesExactlyTheWholeNumberTexts) {
  std::map<std::int64_t, std::uint64_t> expected;
  std::uint64_t expectedNotWhole = 0;
  for (const auto& [expression, text] : evaluated()) {
    // "-12" passes, while the point in "0.5" and the E in "1E15" make those not whole.
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
      ++expected[std::stoll(text)];
    } else {
      ++expectedNotWhole;
    }
  }
  WalkControl control;
  WholeSink sink(control);
  SpaceWalk<WholeSink> walk(sink);
  walk.walk(subspace);
  sink.flush();
  const auto entries = sink.tally().entries();
  // Building a map makes the order of the entries irrelevant.
  const std::map<std::int64_t, std::uint64_t> tallied(entries.begin(), entries.end());
  EXPECT_EQ(tallied, expected);
  EXPECT_EQ(sink.tally().notWhole(), expectedNotWhole);
  EXPECT_EQ(control.visited, evaluated().size());
}

TEST(WholeNumberWritten, FollowsTheTextNearWholeNumbers) {
  EXPECT_EQ(wholeNumberWritten(100.0L), 100);
  EXPECT_EQ(wholeNumberWritten(-362879.0L), -362879);
  EXPECT_EQ(wholeNumberWritten(0.0L), 0);
  EXPECT_EQ(wholeNumberWritten(1.0L - 1e-17L), 1);  // written "1"
  EXPECT_EQ(wholeNumberWritten(0.5L), std::nullopt);
  EXPECT_EQ(wholeNumberWritten(1.0L + 1e-14L), std::nullopt);  // "1.00000000000001"
  // The value is whole, but its text has an exponent, and the text decides.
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
  for (const Case& c : cases) EXPECT_EQ(targetFault(c.target, '.'), c.fault) << c.target;
  for (const char* target : {"100", "-27", "0.5", "2.7557319223986E-6", "0", "1E15"}) {
    EXPECT_EQ(targetFault(target, '.'), std::nullopt) << target;
  }
  // The separator passed in decides: with a comma, "0,5" is accepted and "0.5" refused.
  EXPECT_EQ(targetFault("0,5", ','), std::nullopt);
  EXPECT_NE(targetFault("0.5", ','), std::nullopt);
}

TEST(TargetText, GivesTheWholeRangeOfValuesWrittenAsTheTarget) {
  for (const char* target : {"100", "-27", "0.166666666666667", "2.7557319223986E-6", "1",
                             "999999999999999", "-0.0001"}) {
    const TextInterval values = valuesWrittenAs(target, '.');
    EXPECT_EQ(formatNumber(values.low), target);
    EXPECT_EQ(formatNumber(values.high), target);
    // One representable step outside either end must change the text, which proves the range is as
    // wide as it can be.
    EXPECT_NE(formatNumber(std::nextafter(values.low, -INFINITY)), target);
    EXPECT_NE(formatNumber(std::nextafter(values.high, INFINITY)), target);
  }
  const TextInterval zero = valuesWrittenAs("0", '.');
  EXPECT_EQ(zero.low, 0.0L);
  EXPECT_EQ(zero.high, 0.0L);
}

}  // namespace
}  // namespace ninefold
