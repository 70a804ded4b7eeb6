#include "arithmetic/round_trip.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "arithmetic/number_text.h"

namespace ninefold {
namespace {

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Checks `value` and its `steps` neighbours on each side, ulp by ulp.
void expectRoundTripAround(long double value, int steps) {
  long double below = value, above = value;
  for (int i = 0; i <= steps; ++i) {
    for (long double x : {below, above, -below}) {
      ASSERT_TRUE(sameBits(roundTrip(x), roundTripByText(x)))
          << formatNumber(x) << " (" << i << " steps from " << formatNumber(value) << ")";
    }
    below = std::nextafter(below, 0.0L);
    above = std::nextafter(above, 2 * above);
  }
}

// Results of the kinds the folds make: quotients, differences and sums of
// operands that are themselves round trips, over the whole range of scales.
TEST(RoundTrip, AgreesWithTheTextsForFoldResults) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent(-8, 6);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  const char signs[] = {'/', '-', '+', '*'};
  for (int n = 0; n < 2000000; ++n) {
    const double left = roundTripByText(mantissa(random) * std::pow(10.0, exponent(random)));
    const double right = (n % 3 == 0)
                             ? static_cast<double>(random() % 362880 + 1)
                             : roundTripByText(mantissa(random) * std::pow(10.0, exponent(random)));
    const long double l = left, r = right;
    long double x = 0;
    switch (signs[n % 4]) {
      case '/': x = l / r; break;
      case '-': x = l - r; break;
      case '+': x = l + r; break;
      default: x = l * r;
    }
    ASSERT_TRUE(sameBits(roundTrip(x), roundTripByText(x))) << formatNumber(x);
  }
}

// Where the 15 digits round up or not: around the 18-digit values ...4995 at
// the 16th to 19th digit, where the text and the shortcut's margin meet.
TEST(RoundTrip, AgreesWithTheTextsWhereTheFifteenDigitsTurn) {
  std::mt19937_64 random(11);
  for (int n = 0; n < 3000; ++n) {
    const std::uint64_t digits = 100000000000000 + random() % 900000000000000;
    const int scale = static_cast<int>(random() % 29) - 21;
    for (const char* tail : {"4995", "49949999", "49950001", "9995", "0005", "5", "0"}) {
      const std::string text = std::to_string(digits) + "." + tail + "E" + std::to_string(scale);
      expectRoundTripAround(parseNumber(text), 40);
    }
  }
}

// Powers of ten, where the scale changes and a round-up carries into a new
// digit, and the ends of the shortcut's range.
TEST(RoundTrip, AgreesWithTheTextsAtPowersOfTen) {
  for (int power = -9; power <= 16; ++power) {
    const std::string exponent = "E" + std::to_string(power);
    expectRoundTripAround(parseNumber("1" + exponent), 3000);
    expectRoundTripAround(parseNumber("9.999999999999995" + exponent), 3000);
    expectRoundTripAround(parseNumber("9.99999999999999949999" + exponent), 300);
  }
  expectRoundTripAround(1e-7L, 100);
  expectRoundTripAround(1e14L, 100);
}

TEST(RoundTrip, GivesWholeNumbersAndZeroThemselves) {
  for (long double x : {0.0L, -0.0L, 1.0L, 362880.0L, -362879.0L, 99999999999999.0L}) {
    EXPECT_TRUE(sameBits(roundTrip(x), roundTripByText(x))) << formatNumber(x);
  }
  EXPECT_TRUE(sameBits(roundTrip(-0.0L), 0.0));
}

}  // namespace
}  // namespace ninefold
