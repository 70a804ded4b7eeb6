#include "search/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ninefold {
namespace {

// Pearson's chi-square statistic of observed counts against a uniform spread.
double chiSquare(const std::vector<int>& counts, int total) {
  const double expected = static_cast<double>(total) / counts.size();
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
    EXPECT_LT(chiSquare(firstDrawsFromConsecutiveSeeds(9, total, firstSeed), total), 26.12);
  }
}

TEST(CounterSeededRandom, SignDrawsAreUniformFromConsecutiveSeeds) {
  for (std::uint32_t firstSeed : {0u, 123456789u, 0xFFFFF000u}) {
    const int total = 40000;
    EXPECT_LT(chiSquare(firstDrawsFromConsecutiveSeeds(4, total, firstSeed), total), 16.27);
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
