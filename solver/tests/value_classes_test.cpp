#include "solver/value_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "arithmetic/number_text.h"
#include "arithmetic/round_trip.h"
#include "solver/open_folds.h"
#include "solver/solve_sinks.h"
#include "solver/space_walk.h"
#include "solver/target_text.h"

namespace ninefold {
namespace {

std::uint64_t factorial(int n) {
  return n <= 1 ? 1 : static_cast<std::uint64_t>(n) * factorial(n - 1);
}
std::uint64_t signChoices(int digits) { return std::uint64_t{1} << (2 * (digits - 1)); }

// One set of value classes for the tests that need none but the space's,
// built on one thread (the emulated PE32 runs no second one).
const ValueClasses& spaceClasses() {
  static const ValueClasses classes(0, 1);
  return classes;
}

TEST(ValueClasses, CountEveryExpressionOnce) {
  EXPECT_EQ(spaceClasses().count(-HUGE_VALL, HUGE_VALL), factorial(9) * signChoices(9));
  // Under a first digit (all of them in the next test).
  const ValueClasses led(9, 1);
  EXPECT_EQ(led.count(-HUGE_VALL, HUGE_VALL), factorial(8) * signChoices(9));
  // And every smaller set of digits, each materialized level of it too.
  for (DigitSet set = 1; set <= everyDigit; ++set) {
    const int digits = std::popcount(set);
    ASSERT_EQ(spaceClasses().count(-HUGE_VALL, HUGE_VALL, set),
              factorial(digits) * signChoices(digits))
        << set;
  }
}

// The results whose round trips are an operand value: the first and the
// last are, the ones just beyond them are not.
TEST(ResultsRoundingInto, AreExactlyThoseWhoseRoundTripIsTheValue) {
  std::vector<double> operands{0.5, 1, 100, -27, 1e-7, 123456.789};
  for (const DigitSet set : {DigitSet{0x3f}, DigitSet{0x1f8}}) {
    const auto classes = spaceClasses().classesOf(FoldLevel::sum, set);
    for (std::size_t i = 0; i < classes.size(); i += 97) operands.push_back(classes[i].value);
  }
  for (const double operand : operands) {
    const ResultInterval results = resultsRoundingInto(operand, operand);
    EXPECT_EQ(roundTrip(results.low), operand) << formatNumber(operand);
    EXPECT_EQ(roundTrip(results.high), operand) << formatNumber(operand);
    EXPECT_LT(roundTrip(std::nextafter(results.low, -HUGE_VALL)), operand) << formatNumber(operand);
    EXPECT_GT(roundTrip(std::nextafter(results.high, HUGE_VALL)), operand) << formatNumber(operand);
  }
}

// Under each first digit, every expression that begins with it, once. Nine
// builds: left out under the sanitizers and in the emulator, where the
// previous test holds one first digit.
TEST(ValueClasses, CountEveryExpressionOnceUnderEachFirstDigit) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "nine builds take minutes under the sanitizers";
#endif
#endif
  for (int lead = 1; lead <= 9; ++lead) {
    const ValueClasses led(lead, 2);
    EXPECT_EQ(led.count(-HUGE_VALL, HUGE_VALL), factorial(8) * signChoices(9)) << lead;
  }
}

// The classes built on several threads are the classes built on one.
TEST(ValueClasses, AreTheSameOnAnyNumberOfThreads) {
  const ValueClasses threaded(0, 3);
  for (DigitSet set : {DigitSet{0x3f}, DigitSet{0x1f8}, DigitSet{0x155}}) {
    for (const FoldLevel level : {FoldLevel::chain, FoldLevel::group, FoldLevel::sum}) {
      const auto one = spaceClasses().classesOf(level, set);
      const auto three = threaded.classesOf(level, set);
      ASSERT_EQ(one.size(), three.size()) << set;
      for (std::size_t i = 0; i < one.size(); ++i) {
        ASSERT_EQ(one[i].value, three[i].value) << set;
        ASSERT_EQ(one[i].count, three[i].count) << set;
      }
    }
  }
}

// Every expression over a set of digits, with the walk's exact folds from
// the left (solver/open_folds.h), one at a time: the values its results
// take, how many take each and the first of them in byte order.
struct Reached {
  std::uint64_t count = 0;
  std::string first;
};
std::map<long double, Reached> everyResultOver(const std::vector<int>& digits) {
  std::unordered_map<long double, Reached> results;
  std::vector<int> order = digits;
  std::sort(order.begin(), order.end());
  std::string text(2 * order.size() - 1, ' ');
  do {
    for (std::uint64_t signs = 0; signs < signChoices(static_cast<int>(order.size())); ++signs) {
      text[0] = static_cast<char>('0' + order[0]);
      OpenFolds open = afterDigit(OpenFolds{}, order[0]);
      for (std::size_t i = 1; i < order.size(); ++i) {
        const char sign = signsInWalkOrder[(signs >> (2 * (i - 1))) & 3];
        text[2 * i - 1] = sign;
        text[2 * i] = static_cast<char>('0' + order[i]);
        withSign(sign, [&](auto s) { open = afterSign<s()>(open, LazyClosings{open}); });
        open = afterDigit(open, order[i]);
      }
      Reached& reached = results[resultOf(open)];
      if (reached.count++ == 0 || text < reached.first) reached.first = text;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  return {results.begin(), results.end()};
}

DigitSet setOf(const std::vector<int>& digits) {
  DigitSet set = 0;
  for (const int digit : digits) set |= 1u << (digit - 1);
  return set;
}

// Over six digits, with fewer kept than the space's classes keep (three
// and four), so that questions go through splits of splits, each with a
// side that is asked in turn. Held to the results one by one: every value's
// count, the texts' counts, nothing in between, the values next to any
// point, the ranges around zero.
TEST(ValueClasses, AgreeWithEveryExpressionOverSixDigits) {
  for (const std::vector<int>& digits :
       {std::vector<int>{1, 2, 3, 4, 5, 6}, std::vector<int>{3, 5, 6, 7, 8, 9}}) {
    const DigitSet set = setOf(digits);
    const std::map<long double, Reached> results = everyResultOver(digits);
    const std::vector<std::pair<long double, Reached>> values(results.begin(), results.end());
    std::mt19937 random(static_cast<unsigned>(set));
    // 150 values at random, and the ten at either end.
    std::vector<std::size_t> picked(150);
    for (std::size_t& i : picked) i = random() % values.size();
    for (std::size_t i = 0; i < 10; ++i) {
      picked.push_back(i);
      picked.push_back(values.size() - 1 - i);
    }
    for (const int keptDigits : {3, 4}) {
      const ValueClasses classes(0, 1, keptDigits);
      SCOPED_TRACE("keeping sets of up to " + std::to_string(keptDigits) + " digits");
      ASSERT_EQ(classes.count(-HUGE_VALL, HUGE_VALL, set), factorial(6) * signChoices(6));
      for (const std::size_t i : picked) {
        const auto& [value, reached] = values[i];
        ASSERT_EQ(classes.count(value, value, set), reached.count) << formatNumber(value);
        EXPECT_EQ(classes.firstExpression(value, set), reached.first) << formatNumber(value);
        // The values nearest it, either way from it.
        const std::size_t after = std::min<std::size_t>(3, values.size() - i);
        const std::size_t before = std::min<std::size_t>(3, i + 1);
        std::vector<long double> up, down;
        for (std::size_t k = 0; k < after; ++k) up.push_back(values[i + k].first);
        for (std::size_t k = 0; k < before; ++k) down.push_back(values[i - k].first);
        EXPECT_EQ(classes.nearest(value, +1, 3, set), up) << formatNumber(value);
        EXPECT_EQ(classes.nearest(value, -1, 3, set), down) << formatNumber(value);
        if (i + 1 < values.size()) {
          const long double next = values[i + 1].first;
          EXPECT_EQ(classes.count(std::nextafter(value, HUGE_VALL),
                                  std::nextafter(next, -HUGE_VALL), set),
                    0u)
              << "between " << formatNumber(value) << " and the next";
          EXPECT_EQ(classes.lowestAbove(value, set), next) << formatNumber(value);
        } else {
          EXPECT_EQ(classes.lowestAbove(value, set), std::nullopt);
        }
        if (i > 0) {
          EXPECT_EQ(classes.highestBelow(value, set), values[i - 1].first) << formatNumber(value);
        }
        // The values of its text, as a target's.
        const std::string text = formatNumber(value);
        const TextInterval written = valuesWrittenAs(text, '.');
        std::uint64_t ofText = 0;
        for (auto at = results.lower_bound(written.low);
             at != results.end() && at->first <= written.high; ++at) {
          ofText += at->second.count;
        }
        EXPECT_EQ(classes.count(written.low, written.high, set), ofText) << text;
      }
      std::uint64_t negative = 0;
      for (auto at = results.begin(); at != results.end() && at->first < 0; ++at) {
        negative += at->second.count;
      }
      const std::uint64_t zero = results.count(0) ? results.at(0).count : 0;
      EXPECT_EQ(classes.count(-HUGE_VALL, std::nextafter(0.0L, -1.0L), set), negative);
      EXPECT_EQ(classes.count(0, 0, set), zero);
      EXPECT_EQ(classes.count(-1e-300L, 1e-300L, set), zero);
      EXPECT_EQ(classes.count(1e300L, HUGE_VALL, set), 0u);
      EXPECT_EQ(classes.count(-HUGE_VALL, -1e300L, set), 0u);
    }
  }
}

// The space itself, under a first digit: every whole number's text counted
// as the walk's tally counts it.
TEST(ValueClasses, AgreeWithTheWalksTallyUnderAFirstDigit) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the walk takes minutes under the sanitizers; the other trees run it";
#endif
#endif
  WalkControl control;
  WholeSink sink(control);
  SpaceWalk<WholeSink> walk(sink);
  walk.walk("7");
  sink.flush();
  const ValueClasses classes(7, 1);
  const auto entries = sink.tally().entries();
  std::uint64_t wholes = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto [whole, count] = entries[i];
    wholes += count;
    // The busiest, the ends and an even spread of the rest.
    if (i % 100 != 0 && std::abs(whole) > 10 && i > 5 && i + 5 < entries.size()) continue;
    const TextInterval written = valuesWrittenAs(std::to_string(whole), '.');
    EXPECT_EQ(classes.count(written.low, written.high), count) << whole;
  }
  EXPECT_EQ(wholes + sink.tally().notWhole(), factorial(8) * signChoices(9));
}

}  // namespace
}  // namespace ninefold
