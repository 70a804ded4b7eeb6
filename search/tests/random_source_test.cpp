#include "search/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

namespace ninefold {
namespace {

// Pearson's chi-square statistic of observed counts against a uniform spread.
double chiSquare(const std::vector<int>& counts, int total) {
  const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
  double sum = 0;
  for (int observed : counts) sum += (observed - expected) * (observed - expected) / expected;
  return sum;
}

// Reseeds before every first draw from consecutive counter values, as the
// attempts do when ticks come close together, and tallies the first draw
// after each reseed: the weakest point of a seeded generator.
std::vector<int> firstDrawsFromConsecutiveSeeds(int n, int seeds, std::uint32_t firstSeed) {
  std::uint32_t counter = firstSeed;
  CounterSeededRandom random([&counter] { return counter++; });
  std::vector<int> counts(n);
  for (int i = 0; i < seeds; ++i) {
    random.reseed();
    ++counts[random.draw(n)];
  }
  return counts;
}

// Critical values at p = 0.001: 8 degrees of freedom 26.12, 3 of them 16.27.
TEST(CounterSeededRandom, DigitDrawsAreUniformFromConsecutiveSeeds) {
  for (std::uint32_t firstSeed : {0u, 123456789u, 0xFFFFF000u}) {
    const int total = 90000;
    EXPECT_LT(chiSquare(firstDrawsFromConsecutiveSeeds(9, total, firstSeed), total), 26.12)
        << "each reseed must start a new sequence from the counter's value";
  }
}

TEST(CounterSeededRandom, SignDrawsAreUniformFromConsecutiveSeeds) {
  for (std::uint32_t firstSeed : {0u, 123456789u, 0xFFFFF000u}) {
    const int total = 40000;
    EXPECT_LT(chiSquare(firstDrawsFromConsecutiveSeeds(4, total, firstSeed), total), 16.27)
        << "each reseed must start a new sequence from the counter's value";
  }
}

// Pairs of successive draws after one reseed: catches a sequence whose
// second value follows from the first.
TEST(CounterSeededRandom, SuccessiveDrawsAreIndependent) {
  std::uint32_t counter = 42;
  CounterSeededRandom random([&counter] { return counter++; });
  std::vector<int> pairs(81);
  const int total = 81000;
  for (int i = 0; i < total; ++i) {
    random.reseed();
    const int first = random.draw(9);
    ++pairs[first * 9 + random.draw(9)];
  }
  // 80 degrees of freedom at p = 0.001: 124.84.
  EXPECT_LT(chiSquare(pairs, total), 124.84);
}

// Fed every word of its source once, the draw must give each outcome from
// equally many words, leaving out the words it throws away (and draws
// again for): a plain modulo gives the low outcomes one word more. Words of
// 16 bits make the whole range small enough to go through.
TEST(UniformDraw, GivesEachOutcomeFromEquallyManyWords) {
  constexpr std::uint32_t wordCount = 0x10000;
  for (int n : {9, 4, 7}) {
    std::vector<std::uint32_t> wordsPerOutcome(n);
    std::uint32_t thrownAway = 0;
    for (std::uint32_t word = 0; word < wordCount; ++word) {
      // The first word is the one under test; any further ones are redraws.
      std::uint32_t fed = 0;
      const int outcome = uniformDraw<std::uint16_t>(
          n, [&] { return static_cast<std::uint16_t>(fed++ == 0 ? word : 0x8000 + fed); });
      ASSERT_GE(outcome, 0);
      ASSERT_LT(outcome, n);
      if (fed == 1) {
        ++wordsPerOutcome[outcome];
      } else {
        ++thrownAway;
      }
    }
    for (int outcome = 1; outcome < n; ++outcome) {
      EXPECT_EQ(wordsPerOutcome[outcome], wordsPerOutcome[0])
          << "n = " << n << ": outcomes " << outcome << " and 0 must come from equally many "
          << "words (a plain modulo favours the low outcomes)";
    }
    EXPECT_EQ(thrownAway, wordCount % n) << "n = " << n << ": words thrown away";
  }
}

// Hands the attempts' source the words of a script, and notes the seeds.
struct ScriptedWords {
  void seed(std::uint32_t seedValue) { seeds.push_back(seedValue); }
  std::uint32_t next() {
    if (words.empty()) throw std::logic_error("the draw asked for more words than scripted");
    const std::uint32_t word = words.front();
    words.pop_front();
    return word;
  }
  std::deque<std::uint32_t> words;
  std::vector<std::uint32_t> seeds;
};

// The attempts' own source must draw through the unbiased draw: fed words
// where a plain modulo gives another outcome, or where it keeps a word
// that the unbiased draw throws away, it gives the unbiased outcome.
TEST(CounterSeededRandom, DrawsThroughTheUnbiasedDraw) {
  struct Case {
    int n;
    std::deque<std::uint32_t> words;
    int outcome;
    const char* rule;
  };
  const Case cases[] = {
      {9, {0xFFFFFFFFu}, 8, "the high part of word x n (modulo gives 3)"},
      {9, {0x80000000u}, 4, "the high part of word x n (modulo gives 2)"},
      {4, {0x80000000u}, 2, "the high part of word x n (modulo gives 0)"},
      {4, {3u}, 0, "the high part of word x n (modulo gives 3)"},
      {9, {0u, 0xFFFFFFFFu}, 8, "word 0 is one of the 4 that would favour outcomes; drawn again"},
      {9, {954437177u, 0x80000000u}, 4, "954437177 x 9 = 2^33 + 1 is thrown away; drawn again"},
  };
  for (const Case& c : cases) {
    CounterSeededDraws<ScriptedWords> random([] { return 77u; });
    random.reseed();
    random.words().words = c.words;
    EXPECT_EQ(random.draw(c.n), c.outcome) << "n = " << c.n << ": " << c.rule;
    EXPECT_TRUE(random.words().words.empty()) << "n = " << c.n << ": " << c.rule;
    EXPECT_EQ(random.words().seeds.back(), 77u) << "a reseed seeds the words from the counter";
  }
}

TEST(CounterSeededRandom, SameSeedGivesSameSequenceAndDrawsStayInRange) {
  CounterSeededRandom a([] { return 7u; });
  CounterSeededRandom b([] { return 7u; });
  a.reseed();
  b.reseed();
  for (int i = 0; i < 1000; ++i) {
    const int n = 1 + i % 9;
    const int value = a.draw(n);
    EXPECT_EQ(value, b.draw(n));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, n);
  }
}

}  // namespace
}  // namespace ninefold
