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

// A few targets of the space together, as a file of them is answered: each
// as when asked alone. (Alone, each edge is looked for; together, the
// buckets a table's results cross are, and many are walked value by value.)
TEST(ValueClasses, AnswerWindowsTogetherAsEachAlone) {
  std::vector<ValueClasses::Window> windows;
  for (const char* target : {"100", "24.75", "-27", "1198", "0.5", "3.5", "-39.9666666666668",
                             "1E-300", "362880", "10"}) {
    const TextInterval values = valuesWrittenAs(target, '.');
    windows.push_back({values.low, values.high});
  }
  const auto together = spaceClasses().answer(windows);
  for (std::size_t k = 0; k < windows.size(); ++k) {
    const auto alone = spaceClasses().answer(std::span(&windows[k], 1))[0];
    EXPECT_EQ(together[k].count, alone.count) << k;
    EXPECT_EQ(together[k].below, alone.below) << k;
    EXPECT_EQ(together[k].above, alone.above) << k;
  }
  EXPECT_EQ(together[0].count, 5731284u);  // 100, as the walk counts it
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

// The highest result below `bound`, and the lowest above it.
std::optional<long double> below(const std::map<long double, Reached>& results, long double bound) {
  const auto at = results.lower_bound(bound);
  if (at == results.begin()) return std::nullopt;
  return std::prev(at)->first;
}
std::optional<long double> above(const std::map<long double, Reached>& results, long double bound) {
  const auto at = results.upper_bound(bound);
  if (at == results.end()) return std::nullopt;
  return at->first;
}

std::vector<long double> valuesOf(const std::vector<ValueClasses::Value>& found) {
  std::vector<long double> values;
  values.reserve(found.size());
  for (const ValueClasses::Value& value : found) values.push_back(value.value);
  return values;
}

DigitSet setOf(const std::vector<int>& digits) {
  DigitSet set = 0;
  for (const int digit : digits) set |= 1u << (digit - 1);
  return set;
}

// Over six digits, with fewer kept than the space's classes keep, so that
// questions go through splits of splits, each with a side described in
// turn. Held to the results one by one: every value with its count and
// its first expression; for values at random and at both ends, the value
// alone, its text's window and the gap above it, asked together as a
// file's targets are (their counts and the results nearest them), and the
// values nearest it either way; the ranges around zero and beyond.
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
    for (const KeptSizes kept : {KeptSizes{4, 3, 2}, KeptSizes{4, 4, 3}}) {
      const ValueClasses classes(0, 1, kept);
      SCOPED_TRACE("keeping chains, groups and sums of up to " + std::to_string(kept.chain) + ", " +
                   std::to_string(kept.group) + ", " + std::to_string(kept.sum) + " digits");
      ASSERT_EQ(classes.count(-HUGE_VALL, HUGE_VALL, set), factorial(6) * signChoices(6));
      const std::vector<ValueClasses::Value> every =
          classes.valuesWithin({-HUGE_VALL, HUGE_VALL}, set);
      ASSERT_EQ(every.size(), values.size());
      for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(every[i].value, values[i].first) << i;
        ASSERT_EQ(every[i].count, values[i].second.count) << formatNumber(values[i].first);
        ASSERT_EQ(every[i].first, values[i].second.first) << formatNumber(values[i].first);
      }
      std::vector<ValueClasses::Window> windows;
      std::vector<ValueClasses::WindowAnswer> expected;
      for (const std::size_t i : picked) {
        const auto& [value, reached] = values[i];
        windows.push_back({value, value});
        expected.push_back({reached.count, below(results, value), above(results, value)});
        // The values of its text, as a target's.
        const TextInterval written = valuesWrittenAs(formatNumber(value), '.');
        std::uint64_t ofText = 0;
        for (auto at = results.lower_bound(written.low);
             at != results.end() && at->first <= written.high; ++at) {
          ofText += at->second.count;
        }
        windows.push_back({written.low, written.high});
        expected.push_back({ofText, below(results, written.low), above(results, written.high)});
        // Nothing between it and the next.
        if (i + 1 < values.size()) {
          windows.push_back(
              {std::nextafter(value, HUGE_VALL), std::nextafter(values[i + 1].first, -HUGE_VALL)});
          expected.push_back({0, value, values[i + 1].first});
        }
      }
      // Every window at once, overlapping, nested or empty as they come.
      const std::vector<ValueClasses::WindowAnswer> together = classes.answer(windows, set);
      ASSERT_EQ(together.size(), windows.size());
      for (std::size_t k = 0; k < windows.size(); ++k) {
        EXPECT_EQ(together[k].count, expected[k].count) << formatNumber(windows[k].low);
        EXPECT_EQ(together[k].below, expected[k].below) << formatNumber(windows[k].low);
        EXPECT_EQ(together[k].above, expected[k].above) << formatNumber(windows[k].low);
      }
      // The values nearest some of them, either way.
      for (std::size_t k = 0; k < picked.size(); k += 8) {
        const std::size_t i = picked[k];
        const long double value = values[i].first;
        std::vector<long double> up, down;
        for (std::size_t n = i; n < std::min(values.size(), i + 3); ++n)
          up.push_back(values[n].first);
        for (std::size_t n = i + 1; n-- > 0 && down.size() < 3;) down.push_back(values[n].first);
        EXPECT_EQ(valuesOf(classes.nearest(value, +1, 3, set)), up) << formatNumber(value);
        EXPECT_EQ(valuesOf(classes.nearest(value, -1, 3, set)), down) << formatNumber(value);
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
// as the walk's tally counts it, by windows and by the tally of the classes.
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
  ValueClasses classes(7, 1);
  const auto entries = sink.tally().entries();
  const WholeTally byClasses = classes.wholeTally();
  EXPECT_EQ(byClasses.entries(), entries);
  EXPECT_EQ(byClasses.notWhole(), sink.tally().notWhole());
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
