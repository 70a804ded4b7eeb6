/*
 * Checks the exact arithmetic from the bottom up: whole numbers of arbitrary length, then the
 * signed numbers made from extended values or decimal digits, then the rounding and writing of
 * their digits. Expected values are literal digit strings or exact comparisons, so no tolerance is
 * involved. Random values are also turned into digits and back and, outside Windows, held against
 * the C runtime's own output.
 */
#include "arithmetic/exact_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace ninefold {
namespace {

ExactNumber decimal(const char* digits, std::int64_t exponent, bool negative = false) {
  return ExactNumber::decimal(negative, digits, exponent);
}

// The digits written back as the number they are.
ExactNumber fromDigits(const ExactNumber::Digits& digits, bool negative) {
  // Digits stand for a fraction, 0.d × 10^exponent, while decimal() takes a whole number ×
  // 10^exponent, so the digit count comes off: 362880 is "36288" with exponent 6 and goes back as
  // 36288 × 10^1.
  return ExactNumber::decimal(negative, digits.digits,
                              digits.exponent - static_cast<std::int64_t>(digits.digits.size()));
}

TEST(BigNatural, CountsAddsSubtractsAndWritesItsDigits) {
  BigNatural big = BigNatural::fromDigits("123456789012345678901234567890");
  EXPECT_EQ(big.decimalDigits(), "123456789012345678901234567890");
  // The sum carries out of the last two digits, 90 + 10, and the subtraction after it cancels all
  // but the last unit.
  big += BigNatural(10);
  EXPECT_EQ(big.decimalDigits(), "123456789012345678901234567900");
  big -= BigNatural::fromDigits("123456789012345678901234567899");
  EXPECT_EQ(big.decimalDigits(), "1");
  big.shiftLeft(100);
  EXPECT_EQ(big.bitLength(), 101u);
  EXPECT_EQ(big.decimalDigits(), "1267650600228229401496703205376");  // 2^100
  // 2^100 × 5^100, so the product must be a one followed by zeros alone.
  big.multiplyByPowerOfFive(100);                                     // 10^100
  EXPECT_EQ(big.decimalDigits(), "1" + std::string(100, '0'));
  EXPECT_EQ(big.divideBy(7), 4u);  // 10^100 = 4 (mod 7)
  EXPECT_EQ(compare(BigNatural(5), BigNatural(7)), -1);
  // Leading zeros carry no weight: four of them equal the default value, which is zero.
  EXPECT_EQ(compare(BigNatural::fromDigits("0000"), BigNatural()), 0);
  EXPECT_EQ(BigNatural().decimalDigits(), "0");
}

// The extended values' expansions, to their last digit.
TEST(ExactNumber, HoldsExtendedValuesToTheirLastDigit) {
  struct Case {
    long double value;
    const char* digits;
    std::int64_t exponent;
  };
  // Digits hold neither sign nor trailing zeros: -0.25 gives "25", and 362880 drops its last zero
  // into the exponent.
  const Case cases[] = {
      {0.5L, "5", 0},
      {-0.25L, "25", 0},
      {362880.0L, "36288", 6},
      {0.1L, "1000000000000000000013552527156068805425093160010874271392822265625", 0},
      {1.0L / 3, "33333333333333333334236835143737920361672877334058284759521484375", 0},
  };
  for (const Case& c : cases) {
    const ExactNumber::Digits digits = ExactNumber::of(c.value).digits();
    EXPECT_EQ(digits.digits, c.digits);
    EXPECT_EQ(digits.exponent, c.exponent) << c.digits;
  }
  // Zero has no digits at all, and a negative zero has no sign either.
  EXPECT_EQ(ExactNumber::of(0.0L).digits().digits, "");
  EXPECT_EQ(ExactNumber::of(-0.0L).sign(), 0);
  // The ends of the range: the smallest subnormal, 2^-16445, and the
  // largest finite value, just below 2^16384.
  const ExactNumber::Digits tiniest =
      ExactNumber::of(std::numeric_limits<long double>::denorm_min()).digits();
  EXPECT_EQ(tiniest.digits.substr(0, 21), "364519953188247460252");
  EXPECT_EQ(tiniest.exponent, -4950);
  const ExactNumber::Digits largest =
      ExactNumber::of(std::numeric_limits<long double>::max()).digits();
  EXPECT_EQ(largest.digits.substr(0, 21), "118973149535723176502");
  EXPECT_EQ(largest.exponent, 4933);
}

TEST(ExactNumber, AddsAndComparesExtendedAndDecimalNumbersExactly) {
  const ExactNumber tenth = decimal("1", -1);  // 0.1 as written, not as any binary value
  const ExactNumber nearest = ExactNumber::of(0.1L);
  EXPECT_EQ(compare(nearest, tenth), 1) << "0.1L lies above a tenth";
  EXPECT_EQ((nearest - tenth).digits().digits, "13552527156068805425093160010874271392822265625");
  // The difference is about 1.355 × 10^-21, which as a fraction is 0.1355 × 10^-20.
  EXPECT_EQ((nearest - tenth).digits().exponent, -20);
  EXPECT_EQ(compare(tenth + tenth, decimal("2", -1)), 0);
  EXPECT_EQ(compare(tenth.doubled(), decimal("2", -1)), 0);
  EXPECT_EQ(compare(-tenth, tenth), -1);
  EXPECT_EQ((tenth - tenth).sign(), 0);
  // Decimal exponents reach far past the extended range, so 10^-100000 must stay above zero and
  // 10^100000 above the largest finite value.
  EXPECT_EQ(compare(decimal("1", -100000), ExactNumber()), 1);
  EXPECT_EQ(compare(decimal("1", 100000), ExactNumber::of(std::numeric_limits<long double>::max())),
            1);
  EXPECT_EQ(compare(decimal("5", -1, true), ExactNumber::of(-0.5L)), 0);
  // The neighbour is 3 + 2^-62, a step that a comparison made in double would lose.
  EXPECT_EQ(compare(decimal("3", 0), ExactNumber::of(std::nextafter(3.0L, 4.0L))), -1);
}

TEST(ExactNumber, ItsDigitsAreTheValueItself) {
  std::mt19937_64 random(2026);
  for (int i = 0; i < 2000; ++i) {
    // Binades from -100 to 99; the seed is fixed, so a failure repeats.
    const int binade = static_cast<int>(random() % 200) - 100;
    const long double value =
        std::ldexp(static_cast<long double>(random()) / 18446744073709551616.0L + 1, binade) *
        (random() % 2 ? 1 : -1);
    const ExactNumber exact = ExactNumber::of(value);
    EXPECT_EQ(compare(fromDigits(exact.digits(), value < 0), exact), 0)
        << static_cast<double>(value);
    // The next value towards plus infinity is the greater one for negative values too.
    EXPECT_EQ(compare(exact, ExactNumber::of(std::nextafter(value, HUGE_VALL))), -1);
#if !defined(_WIN32)
    // glibc writes long doubles exactly: a second opinion on the digits,
    // asked for as many as there are.
    const std::string digits = exact.digits().digits;
    // The lowest bit is no smaller than 2^-163, which keeps the digits under 140, well within the
    // buffer.
    char printed[300];
    // %Le puts one digit before the point, hence a precision one short of the digit count; the
    // sign is dropped because digits have none.
    std::snprintf(printed, sizeof printed, "%.*Le", static_cast<int>(digits.size() - 1),
                  std::fabs(value));
    // Skips printed[1], the decimal point.
    std::string expected = std::string(1, printed[0]) + std::string(printed + 2, digits.size() - 1);
    if (digits.size() == 1) expected.resize(1);
    EXPECT_EQ(digits, expected) << printed;
#endif
  }
}

TEST(ExactNumber, RoundsToNearestAndWritesTheGeneralForm) {
  EXPECT_EQ(roundedDigits({"125", 1}, 2).digits, "13");  // a half goes away from zero
  EXPECT_EQ(roundedDigits({"1249", 1}, 2).digits, "12");
  // 999.6 to three digits carries through every nine to 1000: one digit is left and the exponent
  // grows from 3 to 4.
  const ExactNumber::Digits carried = roundedDigits({"9996", 3}, 3);
  EXPECT_EQ(carried.digits, "1");
  EXPECT_EQ(carried.exponent, 4);
  // Zeros left at the end by the cut are dropped, 100 becoming "1"; the next line shows that short
  // digits are not padded.
  EXPECT_EQ(roundedDigits({"1001", 0}, 3).digits, "1");
  EXPECT_EQ(roundedDigits({"12", 0}, 5).digits, "12");
  // The rows sit on both sides of the lower switch of notation: exponent -3 is still fixed, -4
  // scientific. The written exponent is one less than the one held, so 16 shows as E15.
  const struct {
    ExactNumber::Digits digits;
    const char* text;
  } forms[] = {{{"1", 3}, "100"},
               {{"5", 0}, "0.5"},
               {{"1", -3}, "0.0001"},
               {{"1", -4}, "1E-5"},
               {{"1", 16}, "1E15"},
               {{"15", 21}, "1.5E20"},
               {{"1234565", 6}, "123456.5"},
               {{}, "0"}};
  for (const auto& [digits, text] : forms) EXPECT_EQ(generalForm(digits, '.'), text);
  EXPECT_EQ(generalForm({"5", 0}, ','), "0,5");
}

}  // namespace
}  // namespace ninefold
