// formatNumber: the number text of an extended value, worked out on exact
// integers built from its significand and binary exponent, never on the C
// runtime, whose conversions differ between glibc and msvcrt and know
// nothing of our separator. The values the evaluator meets take a short
// path: the significand times a power of five in 128 bits (magnitudes of
// about 1e-10 to 1e18); everything else goes through BigUnsigned and gives
// the same texts, only slower.

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string_view>

#include "arithmetic/big_unsigned.h"
#include "arithmetic/extended_format.h"
#include "arithmetic/general_form.h"
#include "arithmetic/number_text.h"
#include "arithmetic/powers_of_ten.h"

namespace ninefold {
namespace {

using namespace detail;

// ---------------------------------------------------------------------------
// Small helpers

constexpr std::uint64_t tenToThe(int exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

constexpr std::uint64_t fiveToThe(int exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= 5;
  return power;
}

struct UInt128 {
  std::uint64_t high;
  std::uint64_t low;
};

UInt128 multiplyWide(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = static_cast<std::uint32_t>(a), aHigh = a >> 32;
  const std::uint64_t bLow = static_cast<std::uint32_t>(b), bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  const std::uint64_t middle =
      (lowLow >> 32) + static_cast<std::uint32_t>(lowHigh) + static_cast<std::uint32_t>(highLow);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | static_cast<std::uint32_t>(lowLow)};
}

// A floor quotient together with whether the floor dropped anything.
struct FlooredQuotient {
  std::uint64_t value;
  bool inexact;
};

// floor(wide / 2^bits) for 0 < bits < 128, known to fit in 64 bits.
FlooredQuotient shiftRightWide(UInt128 wide, int bits) {
  assert(bits > 0 && bits < 128);
  if (bits < 64)
    return {(wide.low >> bits) | (wide.high << (64 - bits)), (wide.low << (64 - bits)) != 0};
  if (bits == 64) return {wide.high, wide.low != 0};
  return {wide.high >> (bits - 64), wide.low != 0 || (wide.high << (128 - bits)) != 0};
}

// Largest BigUnsigned formatNumber needs: the smallest subnormal times
// 5^4968 (about 11600 bits), or the largest value shifted left by 11406
// bits (about 11470 bits).
constexpr std::size_t formatLimbs = 384;

constexpr std::uint64_t smallestEighteenDigits = tenToThe(roundedDigitCount - 1);
constexpr std::uint64_t tenToTheEighteen = tenToThe(roundedDigitCount);
// Scales whose power of five fits in 64 bits take the short path.
constexpr int largestShortFiveExponent = 27;

// The magnitude rounded to 18 significant digits: digits × 10^scale with
// 10^17 <= digits < 10^18.
struct EighteenDigits {
  std::uint64_t digits;
  int scale;
};

// floor(2 × significand × 2^exponent / 10^scale) for scales of -27 to 0.
FlooredQuotient scaleTwiceShort(std::uint64_t significand, int exponent, int scale) {
  const UInt128 product = multiplyWide(significand, fiveToThe(-scale));
  const int twos = exponent + 1 - scale;
  if (twos >= 0) return {product.low << twos, false};
  return shiftRightWide(product, -twos);
}

// The same for any scale, exactly.
FlooredQuotient scaleTwiceExact(std::uint64_t significand, int exponent, int scale) {
  BigUnsigned<formatLimbs> number(significand);
  const int fives = -scale;
  const int twos = exponent + 1 - scale;
  bool inexact = false;
  if (fives > 0) number.multiplyByPowerOfFive(static_cast<std::uint32_t>(fives));
  if (twos > 0) number.shiftLeft(static_cast<std::size_t>(twos));
  if (twos < 0) inexact |= number.shiftRight(static_cast<std::size_t>(-twos));
  if (fives < 0) inexact |= number.divideByPowerOfFive(static_cast<std::uint32_t>(-fives));
  return {number.low64(), inexact};
}

// Rounds significand × 2^exponent (significand not zero) to 18 significant
// digits, to nearest, ties to even. Works on twice the value so that the
// lowest bit of the quotient is the rounding bit.
EighteenDigits roundToEighteenDigits(std::uint64_t significand, int exponent) {
  const int topExponent = exponent + static_cast<int>(std::bit_width(significand)) - 1;
  // The magnitude lies in [10^e, 2 × 10^(e+1)) for this e, so the quotient
  // has 18 digits or, now and then, 19.
  int scale = floorLog10OfPowerOfTwo(topExponent) - (roundedDigitCount - 1);
  FlooredQuotient twice = scale >= -largestShortFiveExponent && scale <= 0
                              ? scaleTwiceShort(significand, exponent, scale)
                              : scaleTwiceExact(significand, exponent, scale);
  if (twice.value >= 2 * tenToTheEighteen) {
    twice.inexact |= twice.value % 10 != 0;
    twice.value /= 10;
    ++scale;
  }
  assert(twice.value >= 2 * smallestEighteenDigits && twice.value < 2 * tenToTheEighteen);
  std::uint64_t digits = twice.value >> 1;
  const bool roundBit = (twice.value & 1) != 0;
  if (roundBit && (twice.inexact || (digits & 1))) ++digits;
  if (digits == tenToTheEighteen) {
    digits = smallestEighteenDigits;
    ++scale;
  }
  return {digits, scale};
}

// The digits a number text shows: 0.d1 d2 ... dn × 10^exponent, d1 and dn
// not zero.
struct ShownDigits {
  char digits[shownDigitCount];
  int count;
  int exponent;
};

// Writes the last `width` decimal digits of `value`, with leading zeros,
// and returns the end of what it wrote.
char* writeDigits(std::uint32_t value, int width, char* out) {
  for (int i = width; i-- > 0;) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + width;
}

// The same for all of the digits of `value` and no more.
char* writeDecimal(std::uint32_t value, char* out) {
  int width = 1;
  for (std::uint32_t rest = value / 10; rest != 0; rest /= 10) ++width;
  return writeDigits(value, width, out);
}

// Cuts 18 digits to 15: the 16th digit decides alone whether the 15 round up.
ShownDigits cutToFifteenDigits(EighteenDigits rounded) {
  constexpr std::uint32_t billion = 1000000000;
  constexpr std::uint32_t million = 1000000;
  // Two 32-bit halves, so that i686 needs a single 64-bit division.
  std::uint32_t leading = static_cast<std::uint32_t>(rounded.digits / billion);  // digits 1-9
  const std::uint32_t trailing = static_cast<std::uint32_t>(rounded.digits % billion);  // 10-18
  std::uint32_t middle = trailing / 1000;  // digits 10-15
  ShownDigits shown;
  shown.exponent = rounded.scale + roundedDigitCount;
  if (trailing % 1000 >= 500 && ++middle == million) {
    middle = 0;
    if (++leading == billion) {
      leading = billion / 10;
      ++shown.exponent;
    }
  }
  writeDigits(middle, 6, writeDigits(leading, 9, shown.digits));
  shown.count = shownDigitCount;
  while (shown.digits[shown.count - 1] == '0') --shown.count;
  return shown;
}

std::size_t writeShown(const ShownDigits& shown, char decimalSeparator, char* out) {
  char* next = out;
  writeGeneralForm(std::string_view(shown.digits, static_cast<std::size_t>(shown.count)),
                   shown.exponent, decimalSeparator, [&next](char c) { *next++ = c; });
  return static_cast<std::size_t>(next - out);
}

// Number texts carry no terminating NUL.
std::size_t writeWord(std::string_view word, char* out) {
  std::copy(word.begin(), word.end(), out);
  return word.size();
}

// Whole numbers below 2^32 (products and sums of digits, mostly) are written
// straight from their bits: they need no rounding. Returns 0 for any other
// value.
std::size_t writeSmallInteger(const ExtendedParts& parts, bool negative, char* out) {
  const int unbiased = (parts.signAndExponent & 0x7fff) - exponentBias;
  if (unbiased < 0 || unbiased > 31) return 0;
  const int fractionBits = significandBits - 1 - unbiased;
  if (parts.significand << (significandBits - fractionBits) != 0) return 0;
  const auto integer = static_cast<std::uint32_t>(parts.significand >> fractionBits);
  char* next = out;
  if (negative) *next++ = '-';
  next = writeDecimal(integer, next);
  return static_cast<std::size_t>(next - out);
}

}  // namespace

std::size_t formatNumber(long double value, char decimalSeparator, char* out) {
  const ExtendedParts parts = partsOf(value);
  const bool negative = (parts.signAndExponent & 0x8000) != 0;
  const int exponentField = parts.signAndExponent & 0x7fff;
  if (exponentField == infiniteExponentField) {
    if ((parts.significand << 1) != 0) return writeWord("NAN", out);
    return writeWord(negative ? "-INF" : "INF", out);
  }
  // Unnormals (no integer bit above the smallest binade) are invalid
  // operands to the x87, as good as a NaN.
  if (exponentField != 0 && !(parts.significand & integerBit)) return writeWord("NAN", out);
  if (parts.significand == 0) return writeWord("0", out);
  if (std::size_t length = writeSmallInteger(parts, negative, out)) return length;

  // Subnormals have the same bit weights as the smallest normal binade.
  const int exponent = std::max(exponentField, 1) - exponentBias - (significandBits - 1);
  const ShownDigits shown = cutToFifteenDigits(roundToEighteenDigits(parts.significand, exponent));
  char* next = out;
  if (negative) *next++ = '-';
  return static_cast<std::size_t>(next - out) + writeShown(shown, decimalSeparator, next);
}

std::string formatNumber(long double value, char decimalSeparator) {
  char text[maxNumberTextLength];
  return std::string(text, formatNumber(value, decimalSeparator, text));
}

}  // namespace ninefold
