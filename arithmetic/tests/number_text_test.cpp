/*
 * Tests formatNumber and parseNumber on 80-bit extended values against fixed tables, against exact
 * decimal arithmetic built here and, off Windows, against a reference built on the C runtime. For
 * the exact check, decimalOfText turns a text into a Decimal, midpointAbove and midpointBelow do
 * the same for the borders of a value's rounding interval, and isNearest compares them, so the
 * verdict does not rest on floating-point rounding. Random inputs come from a fixed seed, and each
 * test that uses them starts its own generator, so a failure does not depend on which tests ran
 * before.
 */
#include "arithmetic/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include "test_support/reference_number_text.h"
#endif

namespace ninefold {
namespace {

constexpr long double infinity = std::numeric_limits<long double>::infinity();
// The extended format stores its leading one explicitly, as the top bit of the significand. Normal
// values have it set, zero and subnormals have it clear.
constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

// ---------------------------------------------------------------------------
// The bits of an extended value

struct Bits {
  std::uint64_t significand;
  // The top bit is the sign; the low 15 bits are the exponent field, biased by 16383.
  std::uint16_t signAndExponent;
};

// Reads the ten bytes that carry the value, significand first, as x86 lays them out in memory. The
// remaining bytes of a long double are padding with no defined content, so comparing whole objects
// bytewise could tell equal values apart.
Bits bitsOf(long double value) {
  Bits bits;
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return bits;
}

long double extendedFromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
  long double value = 0;
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
  return value;
}

// Stricter than ==, since it tells 0.0 from -0.0. The parse tables rely on that to pin the sign of
// a zero.
bool sameBits(long double a, long double b) {
  const Bits x = bitsOf(a), y = bitsOf(b);
  return x.significand == y.significand && x.signAndExponent == y.signAndExponent;
}

std::string describe(long double value) {
  const Bits bits = bitsOf(value);
  char text[64];
  // 1.0 shows as 3fff:8000000000000000, which tells neighbouring values apart where a rounded
  // decimal might not.
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.signAndExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

::testing::AssertionResult isValue(long double actual, long double expected) {
  if (sameBits(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << describe(actual) << ", expected " << describe(expected);
}

// ---------------------------------------------------------------------------
// Exact decimal values, for judging which extended value a text is nearest
// to. Plain base-10^9 arithmetic, independent of the code under test.

struct Decimal {
  std::string digits;     // no leading or trailing zeros; empty for zero
  std::int64_t exponent;  // value = digits × 10^exponent
};

using DecimalLimbs = std::vector<std::uint32_t>;  // base 10^9, lowest first
constexpr std::uint32_t limbBase = 1000000000;

// Zero gives an empty list. multiplyAdd copes with that: the addend passes straight to its carry
// loop and becomes the first limb, which is how midpointAbove gets from 0 to 1.
DecimalLimbs limbsOf(std::uint64_t value) {
  DecimalLimbs limbs;
  for (; value > 0; value /= limbBase)
    limbs.push_back(static_cast<std::uint32_t>(value % limbBase));
  return limbs;
}

// Replaces the number by number × factor + addend. A limb below 10^9 times a 32-bit factor plus
// the carry stays under 2^64, so the product cannot overflow.
void multiplyAdd(DecimalLimbs& limbs, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % limbBase);
    carry = product / limbBase;
  }
  // A factor above 10^9, such as 5^13, can leave a carry too large for one limb, hence a loop and
  // not a single push.
  for (; carry > 0; carry /= limbBase)
    limbs.push_back(static_cast<std::uint32_t>(carry % limbBase));
}

// Gives each value one form, which compare depends on. Digits 00120 with exponent 3 become 12 with
// exponent 4: the leading zeros just go, while the trailing one moves into the exponent.
Decimal normalized(const std::string& digits, std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {"", 0};
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  return {digits.substr(first, last - first + 1), exponent};
}

// integer × 2^powerOfTwo, exactly.
Decimal exactDecimal(DecimalLimbs integer, int powerOfTwo) {
  for (int twos = powerOfTwo; twos > 0; twos -= 29)
    multiplyAdd(integer, 1u << std::min(twos, 29), 0);
  // A negative power of two is traded for fives, as n × 2^-k equals n × 5^k × 10^-k. For 3 × 2^-2
  // the integer becomes 75 and the exponent -2, which is 0.75 without rounding. The steps take 13
  // fives because 5^13 is the largest power of five that fits in 32 bits.
  for (int fives = -powerOfTwo; fives > 0; fives -= 13) {
    std::uint32_t power = 1;
    for (int i = 0; i < std::min(fives, 13); ++i) power *= 5;
    multiplyAdd(integer, power, 0);
  }
  std::string digits;
  for (std::size_t i = integer.size(); i-- > 0;) {
    const std::string limb = std::to_string(integer[i]);
    // Inner limbs need their leading zeros: the limbs 1 and 5, highest first, stand for
    // 1000000005, not 15. The zeros this puts before the highest limb are removed by normalized.
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  return normalized(digits, std::min(powerOfTwo, 0));
}

int compare(const Decimal& a, const Decimal& b) {
  // Zero has no digits and so no leading position to compare; it is settled first, as equal to
  // zero and below everything else, since signs are kept out of a Decimal.
  if (a.digits.empty() || b.digits.empty()) return int{!a.digits.empty()} - int{!b.digits.empty()};
  // The power of ten just above the leading digit. If these differ, they decide alone.
  const auto leadA = static_cast<std::int64_t>(a.digits.size()) + a.exponent;
  const auto leadB = static_cast<std::int64_t>(b.digits.size()) + b.exponent;
  if (leadA != leadB) return leadA < leadB ? -1 : 1;
  // With the leading digits aligned, text order is numeric order. 12 and 12.5 are the digits 12
  // and 125, both with lead 2, and the shorter one sorts first as a prefix; without trailing zeros
  // a longer text is truly larger.
  const int order = a.digits.compare(b.digits);
  return (order > 0) - (order < 0);
}

// The value of a valid number text; the sign is returned apart.
Decimal decimalOfText(std::string_view text, char decimalSeparator, bool& negative) {
  std::string_view rest = text.substr(text.find_first_not_of(' '));
  rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
  negative = rest.front() == '-';
  if (rest.front() == '-' || rest.front() == '+') rest.remove_prefix(1);
  std::int64_t exponent = 0;
  if (const std::size_t e = rest.find_first_of("Ee"); e != std::string_view::npos) {
    // std::stoll accepts a plus sign and leading zeros but throws for an exponent beyond 64 bits,
    // so the texts with enormous exponents are checked by table and not through here.
    exponent = std::stoll(std::string(rest.substr(e + 1)));
    rest = rest.substr(0, e);
  }
  std::string digits;
  bool inFraction = false;
  for (char c : rest) {
    if (c == decimalSeparator) {
      inFraction = true;
      continue;
    }
    digits += c;
    // Digits behind the separator are collected like the others and paid for in the exponent:
    // 12.34e5 gives the digits 1234 and the exponent 3.
    if (inFraction) --exponent;
  }
  return normalized(digits, exponent);
}

struct Weights {
  std::uint64_t significand;
  int exponentField;
  int lowBitExponent;  // weight of the lowest significand bit
};

Weights weightsOf(long double magnitude) {
  const Bits bits = bitsOf(magnitude);
  const int field = bits.signAndExponent & 0x7fff;
  // Field 0 has the same bit weights as field 1, hence the max. For 1.0 the field is 16383 and the
  // lowest bit weighs 2^-63; for subnormals it weighs 2^-16445.
  return {bits.significand, field, std::max(field, 1) - 16383 - 63};
}

// Halfway between a finite magnitude and the next larger extended value (or
// the overflow threshold above the largest one).
Decimal midpointAbove(long double magnitude) {
  const Weights w = weightsOf(magnitude);
  DecimalLimbs twiceAndOne = limbsOf(w.significand);
  // Half a unit above the significand s is (2s + 1) / 2, so doubling and adding one keeps it
  // whole, and the exponent drops by one in return. For zero this gives half of LDBL_TRUE_MIN.
  multiplyAdd(twiceAndOne, 2, 1);
  return exactDecimal(twiceAndOne, w.lowBitExponent - 1);
}

// Halfway between a positive magnitude and the next smaller extended value.
Decimal midpointBelow(long double magnitude) {
  const Weights w = weightsOf(magnitude);
  // Needs a positive magnitude, since a zero significand would wrap around here; isNearest checks
  // that before it calls.
  DecimalLimbs limbs = limbsOf(w.significand - 1);
  // At the bottom of a binade the gap below is half the gap above, so the midpoint is s - 1/4, or
  // (4(s - 1) + 3) / 4. Field 1 is left out because the subnormals beneath it have the same
  // spacing as it has.
  if (w.significand == integerBit && w.exponentField > 1) {
    multiplyAdd(limbs, 4, 3);  // the binade below has bits of half the weight
    return exactDecimal(limbs, w.lowBitExponent - 2);
  }
  multiplyAdd(limbs, 2, 1);
  return exactDecimal(limbs, w.lowBitExponent - 1);
}

// Whether `value` is the extended value nearest to the decimal value of
// `text`, ties going to the even significand.
::testing::AssertionResult isNearest(std::string_view text, long double value,
                                     char decimalSeparator = '.') {
  bool negative = false;
  const Decimal written = decimalOfText(text, decimalSeparator, negative);
  auto failure = [&] {
    return ::testing::AssertionFailure() << "'" << text << "' read as " << describe(value);
  };
  // A written zero accepts a zero of either sign, as 0.0 == -0.0. The sign is pinned by the
  // bitwise tables instead.
  if (written.digits.empty()) return value == 0 ? ::testing::AssertionSuccess() : failure();
  if (std::signbit(value) != negative) return failure();
  const long double magnitude = std::fabs(value);
  // Infinity is right from the midpoint above LDBL_MAX upward. The midpoint itself counts, because
  // the significand of LDBL_MAX is odd and the tie goes away from it.
  if (std::isinf(magnitude))
    return compare(written, midpointAbove(LDBL_MAX)) >= 0 ? ::testing::AssertionSuccess()
                                                          : failure();
  const bool even = (weightsOf(magnitude).significand & 1) == 0;
  const int toAbove = compare(written, midpointAbove(magnitude));
  if (toAbove > 0 || (toAbove == 0 && !even)) return failure() << ", which is too small";
  // Zero has no midpoint below it; for a tiny text read as zero the check above has already
  // decided.
  if (magnitude > 0) {
    const int toBelow = compare(written, midpointBelow(magnitude));
    if (toBelow < 0 || (toBelow == 0 && !even)) return failure() << ", which is too large";
  }
  return ::testing::AssertionSuccess();
}

std::string textOf(const Decimal& value) {
  return value.digits + "E" + std::to_string(value.exponent);
}

// A text just below a positive decimal value: one less in its last digit,
// followed by nines.
std::string textJustBelow(Decimal value) {
  // Walks back over zeros to borrow from the last nonzero digit, so the value must have one.
  // Digits 125 with exponent 0 become 1249999999999E-10, which is 124.9999999999.
  std::size_t i = value.digits.size();
  while (value.digits[--i] == '0') value.digits[i] = '9';
  --value.digits[i];
  return value.digits + "9999999999E" + std::to_string(value.exponent - 10);
}

std::string textJustAbove(const Decimal& value) {
  // Ten digits are appended, so the exponent falls by ten to keep the original digits at their old
  // weight.
  return value.digits + "0000000001E" + std::to_string(value.exponent - 10);
}

// ---------------------------------------------------------------------------
// Random extended values

struct Random {
  std::mt19937_64 engine{20240611};

  // A value with a random sign and significand whose exponent field lies
  // in [lowestField, highestField]; field 0 gives subnormals.
  long double extended(int lowestField, int highestField) {
    const auto field = static_cast<std::uint16_t>(
        std::uniform_int_distribution<int>(lowestField, highestField)(engine));
    std::uint64_t significand = engine();
    // The integer bit has to agree with the field: a nonzero field with that bit clear is not a
    // valid number in this format.
    significand = field == 0 ? significand & ~integerBit : significand | integerBit;
    const auto sign = static_cast<std::uint16_t>(engine() & 0x8000);
    return extendedFromBits(significand, static_cast<std::uint16_t>(sign | field));
  }

  // Magnitudes of about 1e-6 to 1e6, the values the evaluator meets.
  long double typical() { return extended(16383 - 20, 16383 + 20); }
  // Field 0x7fff is left out because it marks infinities and NaNs.
  long double anyFinite() { return extended(0, 0x7ffe); }
  long double subnormal() { return extended(0, 0); }

  // The i-th value of a run: typical ones first, then any finite ones, then
  // subnormals for the rest.
  long double inRun(int i, int typicalCount, int anyFiniteCount) {
    if (i < typicalCount) return typical();
    return i < typicalCount + anyFiniteCount ? anyFinite() : subnormal();
  }

  // A text of 1 to 40 digits, perhaps with a separator, and an exponent.
  std::string numberText(int largestExponent) {
    std::string text;
    const int digitCount = std::uniform_int_distribution<int>(1, 40)(engine);
    for (int i = 0; i < digitCount; ++i) text += static_cast<char>('0' + engine() % 10);
    // The insert position runs from 1 to digitCount, so a digit stands before the separator, as
    // parseNumber demands. The last position yields a text like 5., which it accepts.
    if (engine() % 2) text.insert(text.begin() + 1 + static_cast<int>(engine() % digitCount), '.');
    const int exponent =
        std::uniform_int_distribution<int>(-largestExponent, largestExponent)(engine);
    std::string signedText = engine() % 2 ? "-" : "";
    return signedText.append(text).append("e").append(std::to_string(exponent));
  }
};

// ---------------------------------------------------------------------------
// formatNumber

struct FormatCase {
  long double value;
  const char* text;
  const char* rule = "";  // for the rows that alone pin a rule
};

// The E in the rows' notes belongs to the form 0.ddd × 10^E, so 0.0001 has E = -3 and 1e15 has E =
// 16. Rounding happens twice: 1.234567890123454999 first becomes 1.23456789012345500, whose 16th
// digit 5 then lifts the result to ...346, where rounding once would give ...345.
TEST(NumberTextFormat, WritesFifteenSignificantDigitsInTheGeneralForm) {
  const FormatCase cases[] = {
      // Everyday values
      {100, "100"},
      {0.5L, "0.5"},
      {-0.25L, "-0.25"},
      {1.0L / 6, "0.166666666666667"},
      {123456.5L, "123456.5"},
      {-27, "-27"},
      {1.0L / 40320, "2.48015873015873E-5"},
      {150000000000000, "150000000000000"},
      // Fixed from 0.0001 up to, not including, 10^15
      {0.0001L, "0.0001", "fixed notation from E = -3"},
      {0.00012345L, "0.00012345"},
      {0.00009999L, "9.999E-5"},
      {1e-5L, "1E-5"},
      {999999999999999, "999999999999999", "fixed notation up to E = 15"},
      {123456789012345.4L, "123456789012345"},
      {1e15L, "1E15", "scientific notation from E = 16"},
      {1234567890123456, "1.23456789012346E15"},
      {1.5e20L, "1.5E20"},
      {-1.5e20L, "-1.5E20"},
      // The 16th digit alone decides the cut
      {1.23456789012345499L, "1.23456789012345"},
      {1.234567890123455L, "1.23456789012346"},
      {1.234567890123454999L, "1.23456789012346",
       "the value is rounded to 18 digits first (...4500), then cut"},
      {1.234567890123445L, "1.23456789012345",
       "a 16th digit of 5 rounds up, after an even digit too"},
      // A carry out of the first digit
      {9.999999999999995L, "10", "a carry out of the first digit raises the exponent"},
      {9.99999999999999499L, "9.99999999999999"},
      {-99999.99999999995L, "-100000"},
      {0.00009999999999999995L, "0.0001"},
      {999999999999999.5L, "1E15"},
      // Exact ties at 18 digits and their neighbours
      {1234567890123454995.0L, "1.23456789012346E18", "the rounding to 18 digits is to nearest"},
      {1234567890123454994.875L, "1.23456789012345E18"},
      {1234567890123454995.125L, "1.23456789012346E18"},
      {1234567890123454985.0L, "1.23456789012345E18"},
      {999999999999999999.5L, "1E18"},
      // Zero, range ends, subnormals
      {0.0L, "0"},
      {-0.0L, "0"},
      {LDBL_MAX, "1.18973149535723E4932"},
      {-LDBL_MAX, "-1.18973149535723E4932"},
      {LDBL_MIN, "3.36210314311209E-4932"},
      {std::ldexp(1.0L, -16383), "1.68105157155605E-4932"},
      {std::ldexp(1.0L, -16400), "1.28254056667789E-4937"},
      {std::ldexp(3.0L, -16445), "1.09355985956474E-4950"},
      {LDBL_TRUE_MIN, "3.64519953188247E-4951"},
      {-LDBL_TRUE_MIN, "-3.64519953188247E-4951"},
      // Not finite
      {infinity, "INF"},
      {-infinity, "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<long double>::quiet_NaN(), "NAN"},
  };
  for (const FormatCase& c : cases) {
    // Guard bytes behind the longest text catch writes past the end.
    char buffer[maxNumberTextLength + 4];
    std::memset(buffer, '#', sizeof buffer);
    // The returned length marks the end of the text; the test does not count on a terminator in
    // the buffer.
    const std::size_t length = formatNumber(c.value, '.', buffer);
    EXPECT_EQ(std::string(buffer, length), c.text) << describe(c.value) << " " << c.rule;
    EXPECT_EQ(std::string(buffer + maxNumberTextLength, 4), "####") << c.text;
    EXPECT_EQ(formatNumber(c.value), c.text);
  }
}

TEST(NumberTextFormat, WritesTheGivenDecimalSeparator) {
  EXPECT_EQ(formatNumber(0.5L, ','), "0,5");
  EXPECT_EQ(formatNumber(-123456.5L, ','), "-123456,5");
  EXPECT_EQ(formatNumber(1.0L / 40320, ','), "2,48015873015873E-5");
  EXPECT_EQ(formatNumber(100, ','), "100");
}

// ---------------------------------------------------------------------------
// parseNumber

struct ParseCase {
  std::string text;
  long double value;
};

void expectParses(const ParseCase* begin, const ParseCase* end, char decimalSeparator = '.') {
  for (const ParseCase* c = begin; c != end; ++c)
    EXPECT_TRUE(isValue(parseNumber(c->text, decimalSeparator), c->value)) << "'" << c->text << "'";
}

// Fifteen digits do not identify an extended value: 1/6 is written as 0.166666666666667 and reads
// back as that decimal, not as 1/6. The expected values are therefore the texts as literals, not
// the values once formatted.
TEST(NumberTextParse, ReadsBackWhatFormatWrites) {
  // The compiler rounds the literals correctly, which makes them the
  // expected nearest values.
  const ParseCase cases[] = {
      {"100", 100},
      {"0.5", 0.5L},
      {"-0.25", -0.25L},
      {"0.166666666666667", 0.166666666666667L},
      {"123456.5", 123456.5L},
      {"0.0001", 0.0001L},
      {"1E-5", 1e-5L},
      {"999999999999999", 999999999999999.0L},
      {"1E15", 1e15L},
      {"1.5E20", 1.5e20L},
      {"0.000198412698412699", 0.000198412698412699L},
      {"2.48015873015874E-5", 2.48015873015874E-5L},
      {"-39.1666666666667", -39.1666666666667L},
      {"1.18973149535723E4932", 1.18973149535723E4932L},
      {"3.36210314311209E-4932", 3.36210314311209E-4932L},
      {"3.64519953188247E-4951", LDBL_TRUE_MIN},
      {"0", 0.0L},
  };
  expectParses(std::begin(cases), std::end(cases));

  const ParseCase commaCases[] = {{"0,5", 0.5L}, {"-2,48015873015874E-5", -2.48015873015874E-5L}};
  expectParses(std::begin(commaCases), std::end(commaCases), ',');
}

TEST(NumberTextParse, AcceptsSpacesSignsAndExponentForms) {
  // 10^27 is the largest power of ten an extended value holds exactly, as 5^27 fits in 64 bits and
  // 5^28 does not. The last four rows stand on both sides of that limit.
  const ParseCase cases[] = {
      {"  42  ", 42},
      {"+7", 7},
      {" -7", -7},
      {"5.", 5},
      {"-5. ", -5},
      {"007.50", 7.5L},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"25e-3", 0.025L},
      {"  -1.5E-2  ", -0.015L},
      {"1e0000000000000000000000003", 1000},
      {"-0", -0.0L},
      {"0.000e5", 0.0L},
      {"0.1", 0.1L},
      {"1234567890123456789", 1234567890123456789.0L},    // 19 digits
      {"12345678901234567891", 12345678901234567891.0L},  // 20 digits
      {"18446744073709551617", 18446744073709551616.0L},  // tie, to even
      {"1e27", 1e27L},
      {"1e28", 1e28L},
      {"3e-27", 3e-27L},
      {"3e-28", 3e-28L},
  };
  expectParses(std::begin(cases), std::end(cases));
}

TEST(NumberTextParse, RejectsAnyOtherText) {
  // Spaces are allowed around a number but not inside it, and tabs and line ends nowhere. A digit
  // must come before the separator, so .5 fails although 5. passes.
  const char* const dotTexts[] = {"",     " ",     ".",   "-",    "+",   ".5",  "-.5",
                                  "1..2", "1.2.3", "1e",  "1e+",  "e5",  "+-1", "--1",
                                  "1 2",  "- 1",   "1,5", "0x10", "inf", "NAN", "1e5.5",
                                  "1f",   "\t1",   "1\n", "1 e5", "1e 5"};
  for (const char* text : dotTexts) {
    // Caught by hand and not with EXPECT_THROW, because the message must quote the text unchanged,
    // blanks included.
    try {
      parseNumber(text, '.');
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  EXPECT_THROW(parseNumber("1.5", ','), std::invalid_argument);
  EXPECT_THROW(parseNumber("1,5,", ','), std::invalid_argument);
}

TEST(NumberTextParse, ReadsLongDigitStringsAndExtremeExponents) {
  const std::string zeros(30000, '0');
  // Overflow and underflow depend on digits and exponent together: the first three rows have
  // exponents far out of range, yet their values are ordinary. Half of LDBL_TRUE_MIN is about
  // 1.82e-4951, so 1.9e-4951 rounds up to it and 1.8e-4951 down to zero.
  const ParseCase cases[] = {
      {"0." + zeros + "1e30001", 1},
      {"1" + zeros + "e-30000", 1},
      {"-" + std::string(100000, '3') + "e-100000", -0.333333333333333333333333333L},
      {"1.18973149535723176502e4932", LDBL_MAX},
      {"1.2e4932", infinity},
      {"-1e4933", -infinity},
      {"1e99999999999999999999999999", infinity},
      {"3.6e-4951", LDBL_TRUE_MIN},
      {"1.9e-4951", LDBL_TRUE_MIN},
      {"1.8e-4951", 0.0L},
      {"-1e-4952", -0.0L},
      {"1e-99999999999999999999999999", 0.0L},
      {"0e99999999999999999999999999", 0.0L},
  };
  expectParses(std::begin(cases), std::end(cases));
}

// Midpoints between neighbouring values, written exactly, must go to the
// even one; a hair on either side decides. The midpoints of the deepest
// values have over 11000 digits.
TEST(NumberTextParse, RoundsCorrectlyAtMidpoints) {
  const long double lowerNeighbours[] = {0.0L,
                                         LDBL_TRUE_MIN,
                                         std::ldexp(12345.0L, -16445),
                                         LDBL_MIN - LDBL_TRUE_MIN,
                                         LDBL_MIN,
                                         1.0L / 3,
                                         0.1L,
                                         1.0L,
                                         std::nextafter(1.0L, 0.0L),
                                         100,
                                         2.48015873015874E-5L,
                                         1e30L,
                                         std::ldexp(1.0L, 64),
                                         LDBL_MAX};
  for (const long double lower : lowerNeighbours) {
    const long double upper = std::nextafter(lower, infinity);
    // Neighbours alternate between even and odd significands, so one look at the lower one settles
    // the tie. For LDBL_MAX, which is odd, the upper neighbour is infinity.
    const long double even = (bitsOf(lower).significand & 1) == 0 ? lower : upper;
    const Decimal midpoint = midpointAbove(lower);
    EXPECT_TRUE(isValue(parseNumber(textOf(midpoint)), even)) << describe(lower);
    EXPECT_TRUE(isValue(parseNumber(std::string(1, '-') + textOf(midpoint)), -even))
        << describe(lower);
    EXPECT_TRUE(isValue(parseNumber(textJustBelow(midpoint)), lower)) << describe(lower);
    EXPECT_TRUE(isValue(parseNumber(textJustAbove(midpoint)), upper)) << describe(lower);
    // Digits far past the longest midpoint still count by being nonzero.
    const std::string padding(12000, '0');
    EXPECT_TRUE(isValue(
        parseNumber(midpoint.digits + padding + "1E" + std::to_string(midpoint.exponent - 12001)),
        upper))
        << describe(lower);
    // The same length without the final 1 is still an exact tie, so a long tail must not count as
    // nonzero merely for being long.
    EXPECT_TRUE(isValue(
        parseNumber(midpoint.digits + padding + "E" + std::to_string(midpoint.exponent - 12000)),
        even))
        << describe(lower);
  }
}

TEST(NumberTextParse, ReadsRandomTextsAsTheNearestValue) {
  Random random;
  for (int i = 0; i < 2000; ++i) {
    // One text in four draws its exponent from the full range, reaching subnormals, underflow and
    // overflow; the others stay within 40 either way.
    const std::string text = random.numberText(i % 4 == 0 ? 4950 : 40);
    EXPECT_TRUE(isNearest(text, parseNumber(text)));
  }
}

// ---------------------------------------------------------------------------
// Both ways

TEST(NumberText, ReadsFormattedRandomValuesAsTheValueShown) {
  Random random;
  for (int i = 0; i < 2400; ++i) {
    // 2000 typical values, 380 from the whole finite range and 20 subnormals.
    const long double value = random.inRun(i, 2000, 380);
    const std::string text = formatNumber(value, ',');
    const long double readBack = parseNumber(text, ',');
    EXPECT_TRUE(isNearest(text, readBack, ',')) << describe(value);
    // Formatting again must give the same text for normal values, whose 64 significant bits are
    // much finer than fifteen digits. Subnormals have fewer bits, so for them the nearest-value
    // check above is the whole test.
    if (std::fabs(readBack) >= LDBL_MIN) {
      EXPECT_EQ(formatNumber(readBack, ','), text);
    }
  }
}

#ifndef _WIN32
// glibc converts long double exactly, which makes the C runtime a second
// opinion here; the Windows runtimes are not trusted with this.
TEST(NumberText, AgreesWithTheCRuntime) {
  Random random;
  for (int i = 0; i < 60000; ++i) {
    const long double value = random.inRun(i, 50000, 9000);
    const std::string text = formatNumber(value);
    ASSERT_EQ(text, reference::formatNumber(value)) << describe(value);
    ASSERT_TRUE(isValue(parseNumber(text), reference::parseNumber(text))) << text;
  }
  // These texts have up to 40 digits, leading zeros and arbitrary exponents, forms that the
  // formatted texts of the first loop do not bring to the parser.
  for (int i = 0; i < 20000; ++i) {
    const std::string text = random.numberText(i % 4 == 0 ? 4950 : 40);
    ASSERT_TRUE(isValue(parseNumber(text), reference::parseNumber(text))) << text;
  }
}
#endif

}  // namespace
}  // namespace ninefold
