#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "solver/nearest_sinks.h"
#include "solver/nearest_values.h"
#include "solver/solve_report.h"
#include "solver/solve_tasks.h"
#include "solver/space_walk.h"
#include "solver/tests/every_expression.h"

namespace ninefold {
namespace {

struct Reached {
  std::uint64_t count = 0;
  std::string first;
};

// Every expression of a subspace, each one's final extended value from the
// evaluator itself.
const std::map<long double, Reached>& valuesUnder(std::string_view prefix) {
  static std::map<std::string, std::map<long double, Reached>, std::less<>> all;
  auto found = all.find(prefix);
  if (found == all.end()) {
    Evaluator evaluator;
    std::map<long double, Reached> values;
    forEveryExpression(prefix, [&](std::string_view expression) {
      evaluator.loadExpression(expression);
      evaluator.evaluateSlots();
      Reached& reached = values[evaluator.resultValue()];
      if (reached.count++ == 0) reached.first = expression;  // the walk goes in byte order
    });
    found = all.emplace(std::string(prefix), std::move(values)).first;
  }
  return found->second;
}

std::vector<long double> inOrder(const std::map<long double, Reached>& values) {
  std::vector<long double> sorted;
  sorted.reserve(values.size());
  for (const auto& entry : values) sorted.push_back(entry.first);
  return sorted;
}

struct Line {
  long double value;
  std::uint64_t count;
  std::string first;
  friend bool operator==(const Line&, const Line&) = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << formatNumber(line.value) << " x" << line.count << " " << line.first;
}

ExactNumber distance(long double value, const ExactNumber& x) {
  const ExactNumber difference = ExactNumber::of(value) - x;
  return difference.sign() < 0 ? -difference : difference;
}

// By brute force: the distinct values in order, and from where X falls
// among them outwards, always the nearer of the two next ones, exactly; two
// as near on either side together, the lower first.
std::vector<Line> nearestByBruteForce(const std::map<long double, Reached>& values,
                                      const ExactNumber& x, std::size_t count) {
  const std::vector<std::pair<long double, Reached>> sorted(values.begin(), values.end());
  const auto split = std::partition_point(sorted.begin(), sorted.end(), [&](const auto& entry) {
    return compare(ExactNumber::of(entry.first), x) < 0;
  });
  auto above = static_cast<std::ptrdiff_t>(split - sorted.begin());
  auto below = above - 1;
  const auto end = static_cast<std::ptrdiff_t>(sorted.size());
  std::vector<Line> lines;
  auto take = [&](std::ptrdiff_t i) {
    lines.push_back({sorted[i].first, sorted[i].second.count, sorted[i].second.first});
  };
  while (lines.size() < count && (below >= 0 || above < end)) {
    const int nearer = below < 0      ? 1
                       : above == end ? -1
                                      : compare(distance(sorted[below].first, x),
                                                distance(sorted[above].first, x));
    if (nearer <= 0) take(below--);
    if (nearer >= 0) take(above++);
  }
  return lines;
}

// The way ninefold-solve goes: the subspace's tasks shared out between two
// workers' sinks, whose values are merged.
std::vector<Line> nearestByTheWalk(std::string_view prefix, const WrittenNumber& x,
                                   std::size_t count) {
  const Nearness nearness(x);
  WalkControl control;
  std::vector<NearestSink> workers(2, NearestSink(nearness, count, control));
  const std::vector<std::string> tasks = tasksUnder(prefix);
  for (std::size_t task = 0; task < tasks.size(); ++task) {
    NearestSink& sink = workers[task % 3 == 0 ? 0 : 1];
    SpaceWalk<NearestSink> walk(sink);
    walk.walk(tasks[task]);
  }
  NearestValues merged(nearness, count);
  for (const NearestSink& sink : workers) merged.merge(sink.values());
  std::vector<Line> lines;
  for (const NearestValues::Value& value : merged.byDistance()) {
    lines.push_back({value.value, value.count, std::string(value.first.data(), expressionLength)});
  }
  return lines;
}

// A value written out to its last digit, or the number halfway between two.
std::string writtenOut(const ExactNumber::Digits& digits, bool negative) {
  return (negative ? "-0." : "0.") + digits.digits + "E" + std::to_string(digits.exponent);
}

std::string halfwayBetween(long double a, long double b) {
  const ExactNumber sum = ExactNumber::of(a) + ExactNumber::of(b);
  const ExactNumber::Digits digits = sum.digits();
  BigNatural half = BigNatural::fromDigits(digits.digits);
  half.multiplyBy(5);  // a half is five tenths
  const std::string halfDigits = half.decimalDigits();
  const auto exponent = digits.exponent - static_cast<std::int64_t>(digits.digits.size()) - 1 +
                        static_cast<std::int64_t>(halfDigits.size());
  return writtenOut({halfDigits, exponent}, sum.sign() < 0);
}

// The same a hair above: the higher of the two is the nearer.
std::string justAbove(const std::string& written) {
  const std::size_t exponent = written.find('E');
  return written.substr(0, exponent) + std::string(40, '0') + "1" + written.substr(exponent);
}

constexpr std::string_view subspaces[] = {"1/3-7*8*", "4/6+1*2*", "3+7/1-", "9*8*7*"};

// Which of two values lies nearer, where the number's own extended value
// would tell it wrong.
TEST(Nearness, ComparesDistancesFromTheNumberAsWritten) {
  const Nearness tenth(*readWrittenNumber("0.1", '.'));
  EXPECT_EQ(tenth.side(0.1L), 1) << "0.1L lies above a tenth";
  EXPECT_EQ(tenth.side(std::nextafter(0.1L, 0.0L)), -1);
  EXPECT_EQ(tenth.compareDistances(0.1L, std::nextafter(0.1L, 0.0L)), -1);
  // Halfway between 1 and the next extended value, which no extended value is.
  const long double one = 1.0L, next = std::nextafter(1.0L, 2.0L);
  const std::string halfway = halfwayBetween(one, next);
  EXPECT_EQ(Nearness(*readWrittenNumber(halfway, '.')).compareDistances(one, next), 0);
  EXPECT_EQ(Nearness(*readWrittenNumber(justAbove(halfway), '.')).compareDistances(next, one), -1);
  // Beyond the range, and below its smallest values.
  const Nearness huge(*readWrittenNumber("1e5000", '.'));
  EXPECT_EQ(huge.side(std::numeric_limits<long double>::max()), -1);
  EXPECT_EQ(huge.compareDistances(362880.0L, 5.0L), -1);
  const Nearness tiny(*readWrittenNumber("1e-99999", '.'));
  const long double tiniest = std::numeric_limits<long double>::denorm_min();
  EXPECT_EQ(tiny.side(0.0L), -1);
  EXPECT_EQ(tiny.side(tiniest), 1);
  EXPECT_EQ(tiny.compareDistances(-tiniest, tiniest), 1);
  // The window holds every value as near as the far one.
  const auto [low, high] = tenth.within(0.5L);
  EXPECT_LE(low, -0.3L);
  EXPECT_EQ(high, 0.5L);
}

TEST(NearestValues, AreTheValuesABruteForceFindsNearest) {
  for (std::string_view prefix : subspaces) {
    const std::map<long double, Reached>& values = valuesUnder(prefix);
    const std::vector<long double> sorted = inOrder(values);
    const long double reached = sorted[sorted.size() / 2];
    std::vector<std::string> numbers = {
        "3.141592653589793238462643383279502884197",
        "2.718281828459045235360287471352662497757",
        "1.414213562373095048801688724209698078570",
        "1.618033988749894848204586834365638117720",
        "0",
        "100",
        "-7.3",
        "1e-20",
        "1E10",
        "-1e5000",
        writtenOut(ExactNumber::of(reached).digits(), reached < 0),
        halfwayBetween(sorted[sorted.size() / 3], sorted[sorted.size() / 3 + 1]),
        justAbove(halfwayBetween(sorted[sorted.size() / 4], sorted[sorted.size() / 4 + 1]))};
    for (const std::string& text : numbers) {
      const WrittenNumber x = *readWrittenNumber(text, '.');
      for (std::size_t count : {1, 3, 10}) {
        EXPECT_EQ(nearestByTheWalk(prefix, x, count), nearestByBruteForce(values, x.exact(), count))
            << prefix << ", the " << count << " nearest to " << text;
      }
    }
  }
}

// The two fixtures keep their point.
TEST(NearestValues, FindAReachedValueItselfAndBothValuesAroundTheirMidpoint) {
  const std::map<long double, Reached>& values = valuesUnder(subspaces[0]);
  const std::vector<long double> sorted = inOrder(values);
  const long double reached = sorted[sorted.size() / 2];
  const std::vector<Line> itself = nearestByTheWalk(
      subspaces[0],
      *readWrittenNumber(writtenOut(ExactNumber::of(reached).digits(), reached < 0), '.'), 1);
  ASSERT_EQ(itself.size(), 1u);
  EXPECT_EQ(itself[0].value, reached);
  const long double a = sorted[sorted.size() / 3], b = sorted[sorted.size() / 3 + 1];
  const std::vector<Line> both =
      nearestByTheWalk(subspaces[0], *readWrittenNumber(halfwayBetween(a, b), '.'), 1);
  ASSERT_EQ(both.size(), 2u) << "two as near on either side are both listed";
  EXPECT_EQ(both[0].value, a) << "the lower first";
  EXPECT_EQ(both[1].value, b);
}

// Values whose texts are alike, told apart by their differences: 10/3 and
// the next extended value lie 0.033333333333333333261 and
// 0.033333333333333333478 above 3.3, alike to 18 digits.
TEST(NearestLines, TellNeighbouringValuesApartByTheirDifferences) {
  const WrittenNumber x = *readWrittenNumber("3.3", '.');
  const Nearness nearness(x);
  const long double third = 10.0L / 3;
  const std::vector<NearestValues::Value> values = {
      {third, 2, {}}, {std::nextafter(third, 4.0L), 1, {}}, {3.25L, 7, {}}};
  std::vector<NearestValues::Value> named = values;
  for (NearestValues::Value& value : named)
    std::memcpy(value.first.data(), "1+2+3+4+5+6+7+8*9", 17);
  const std::string lines = nearestLines(named, nearness, ',');
  EXPECT_EQ(lines,
            "3,33333333333333\t+0,0333333333333333333\t2\t1+2+3+4+5+6+7+8*9\n"
            "3,33333333333333\t+0,0333333333333333335\t1\t1+2+3+4+5+6+7+8*9\n"
            "3,25\t-0,05\t7\t1+2+3+4+5+6+7+8*9\n");
}

}  // namespace
}  // namespace ninefold
