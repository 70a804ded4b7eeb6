#include "arithmetic/number_text.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "arithmetic/big_unsigned.h"
#include "arithmetic/general_form.h"
#include "arithmetic/powers_of_ten.h"

// Both conversions work on exact integers built from the 64-bit significand
// and the binary exponent, never on the C runtime, whose conversions differ
// between glibc and msvcrt and know nothing of our separator.
//
// The values the evaluator meets take short paths: formatNumber multiplies
// the significand by a power of five in 128 bits (magnitudes of about 1e-10
// to 1e18); parseNumber reads up to 19 digits with a power of ten up to
// 10^27 in one correctly rounded x87 operation, which relies on the x87
// precision control being set to 64 bits. Everything else goes through
// BigUnsigned and gives the same results, only slower.

namespace ninefold {
namespace {

using detail::BigUnsigned;
using detail::floorLog10OfPowerOfTwo;

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "number text expects the x87 80-bit extended format");

// ---------------------------------------------------------------------------
// The x87 extended format

constexpr int exponentBias = 16383;
constexpr int significandBits = 64;
// Weight of the lowest significand bit of the subnormals and of the smallest
// normal binade.
constexpr int lowestBitExponent = 1 - exponentBias - (significandBits - 1);
// Weight of the highest bit of the largest finite values.
constexpr int highestTopExponent = exponentBias;
constexpr std::uint16_t infiniteExponentField = 0x7fff;
constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

struct ExtendedParts {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};

ExtendedParts partsOf(long double value) {
  ExtendedParts parts;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&parts.significand, bytes, 8);
  std::memcpy(&parts.signAndExponent, bytes + 8, 2);
  return parts;
}

long double extendedFromParts(ExtendedParts parts) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &parts.significand, 8);
  std::memcpy(bytes + 8, &parts.signAndExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

long double signedZero(bool negative) { return negative ? -0.0L : 0.0L; }

long double signedInfinity(bool negative) {
  constexpr long double infinity = std::numeric_limits<long double>::infinity();
  return negative ? -infinity : infinity;
}

// significand × 2^lowBitExponent, where a significand below 2^63 only occurs
// at lowestBitExponent (the subnormals) or as zero.
long double composeExtended(std::uint64_t significand, std::int64_t lowBitExponent, bool negative) {
  if (significand == 0) return signedZero(negative);
  std::int64_t exponentField = 0;
  if (significand & integerBit)
    exponentField = lowBitExponent + (significandBits - 1) + exponentBias;
  if (exponentField >= infiniteExponentField) return signedInfinity(negative);
  const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
  return extendedFromParts({significand, static_cast<std::uint16_t>(sign | exponentField)});
}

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

// ---------------------------------------------------------------------------
// formatNumber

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

// ---------------------------------------------------------------------------
// parseNumber

// Every midpoint between two neighbouring extended values, where the rounding
// of a decimal text changes, has at most about 11520 significant digits (the
// deepest ones are odd multiples of 2^-16446). Digits past this many only
// matter by being there, so they are replaced by a single nonzero digit.
constexpr std::size_t exactDigitLimit = 11600;
// Largest BigUnsigned parseNumber needs: 11601 digits (about 38540 bits), or
// the quotient set up for dividing by up to 5^16552 (about 38510 bits).
constexpr std::size_t parseLimbs = 1216;

// Texts whose decimal exponent is above this are too large for any finite
// value; below the lower one they round to zero.
constexpr std::int64_t overflowingLeadExponent = 4933;
constexpr std::int64_t underflowingLeadExponent = -4952;
// The exponent a text gives is saturated here: the texts any digit count can
// bring back into range are far inside it.
constexpr std::int64_t exponentSaturation = std::int64_t{1} << 50;

constexpr int shortDigitLimit = 19;
using detail::exactPowersOfTen;
using detail::largestExactPowerOfTen;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a number text with the separator left out, as one sequence.
class DigitSequence {
 public:
  DigitSequence(std::string_view text, std::size_t integerBegin, std::size_t integerCount,
                std::size_t fractionBegin, std::size_t fractionCount)
      : text_(text),
        integerBegin_(integerBegin),
        integerCount_(integerCount),
        fractionBegin_(fractionBegin),
        fractionCount_(fractionCount) {}

  std::size_t size() const { return integerCount_ + fractionCount_; }
  std::size_t fractionCount() const { return fractionCount_; }

  std::uint32_t digit(std::size_t index) const {
    const char c = index < integerCount_ ? text_[integerBegin_ + index]
                                         : text_[fractionBegin_ + (index - integerCount_)];
    return static_cast<std::uint32_t>(c - '0');
  }

 private:
  std::string_view text_;
  std::size_t integerBegin_, integerCount_;
  std::size_t fractionBegin_, fractionCount_;
};

// A syntactically valid number text: sign × digits × 10^exponent.
struct ScannedText {
  bool negative;
  DigitSequence digits;
  std::int64_t exponent;
};

[[noreturn]] void rejectText(std::string_view text) {
  throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

std::size_t skipSpaces(std::string_view text, std::size_t position) {
  while (position < text.size() && text[position] == ' ') ++position;
  return position;
}

std::size_t skipDigits(std::string_view text, std::size_t position) {
  while (position < text.size() && isDigit(text[position])) ++position;
  return position;
}

bool skipSign(std::string_view text, std::size_t& position, bool& negative) {
  if (position >= text.size() || (text[position] != '+' && text[position] != '-')) return false;
  negative = text[position] == '-';
  ++position;
  return true;
}

ScannedText scanNumberText(std::string_view text, char decimalSeparator) {
  std::size_t position = skipSpaces(text, 0);
  bool negative = false;
  skipSign(text, position, negative);

  const std::size_t integerBegin = position;
  position = skipDigits(text, position);
  const std::size_t integerCount = position - integerBegin;
  if (integerCount == 0) rejectText(text);

  std::size_t fractionBegin = position;
  if (position < text.size() && text[position] == decimalSeparator) {
    fractionBegin = ++position;
    position = skipDigits(text, position);
  }
  const std::size_t fractionCount = position - fractionBegin;

  std::int64_t exponent = 0;
  if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
    ++position;
    bool exponentNegative = false;
    skipSign(text, position, exponentNegative);
    const std::size_t exponentBegin = position;
    for (; position < text.size() && isDigit(text[position]); ++position)
      exponent = std::min(exponent * 10 + (text[position] - '0'), exponentSaturation);
    if (position == exponentBegin) rejectText(text);
    if (exponentNegative) exponent = -exponent;
  }

  if (skipSpaces(text, position) != text.size()) rejectText(text);
  return {negative, DigitSequence(text, integerBegin, integerCount, fractionBegin, fractionCount),
          exponent};
}

// The value of a text reduced to its significant digits: the digits
// [first, first + count) of the sequence, as an integer, times 10^exponent.
struct SignificantDigits {
  const DigitSequence& digits;
  std::size_t first;
  std::size_t count;
  std::int64_t exponent;
};

std::uint64_t shortInteger(const SignificantDigits& value) {
  std::uint64_t integer = 0;
  for (std::size_t i = value.first; i < value.first + value.count; ++i)
    integer = integer * 10 + value.digits.digit(i);
  return integer;
}

// Reads the digits into a BigUnsigned nine at a time. Past exactDigitLimit
// the rest is replaced by a nonzero digit; the decimal exponent to go with
// the result is returned.
std::int64_t readDigits(const SignificantDigits& value, BigUnsigned<parseLimbs>& number) {
  const std::size_t used = std::min(value.count, exactDigitLimit);
  const std::size_t end = value.first + used;
  for (std::size_t i = value.first; i < end;) {
    std::uint32_t chunk = 0, chunkScale = 1;
    for (int j = 0; j < 9 && i < end; ++j, ++i) {
      chunk = chunk * 10 + value.digits.digit(i);
      chunkScale *= 10;
    }
    number.multiplyAdd(chunkScale, chunk);
  }
  std::int64_t exponent = value.exponent + static_cast<std::int64_t>(value.count - used);
  if (used < value.count) {
    // The last significant digit is not zero, so something was dropped.
    number.multiplyAdd(10, 1);
    --exponent;
  }
  return exponent;
}

// Upper bound of the bit length of 5^exponent.
std::size_t bitLengthOfPowerOfFiveAtMost(std::size_t exponent) {
  return exponent * 2378 / 1024 + 1;  // 2378 / 1024 > log2(5)
}

// Rounds (number + f) × 2^exponent to the nearest extended value, ties to
// even, where 0 <= f < 1 and f > 0 exactly when `inexact`. When inexact, the
// number must have more bits than the significand plus a rounding bit.
long double roundToExtended(BigUnsigned<parseLimbs>& number, std::int64_t exponent, bool inexact,
                            bool negative) {
  const std::int64_t topExponent = exponent + static_cast<std::int64_t>(number.bitLength()) - 1;
  if (topExponent > highestTopExponent) return signedInfinity(negative);
  std::int64_t lowBitExponent =
      std::max<std::int64_t>(topExponent - (significandBits - 1), lowestBitExponent);
  const std::int64_t dropped = lowBitExponent - exponent;
  std::uint64_t significand;
  bool roundBit = false;
  if (dropped > 0) {
    inexact |= number.shiftRight(static_cast<std::size_t>(dropped - 1));
    roundBit = (number.low64() & 1) != 0;
    number.shiftRight(1);
    significand = number.low64();
  } else {
    assert(!inexact);
    significand = number.low64() << -dropped;
  }
  if (roundBit && (inexact || (significand & 1))) {
    if (++significand == 0) {
      significand = integerBit;
      ++lowBitExponent;
    }
  }
  return composeExtended(significand, lowBitExponent, negative);
}

long double readExactly(const SignificantDigits& value, bool negative) {
  const std::int64_t leadExponent = static_cast<std::int64_t>(value.count) - 1 + value.exponent;
  if (leadExponent >= overflowingLeadExponent) return signedInfinity(negative);
  if (leadExponent <= underflowingLeadExponent) return signedZero(negative);

  BigUnsigned<parseLimbs> number(0);
  const std::int64_t decimalExponent = readDigits(value, number);
  if (decimalExponent >= 0) {
    number.multiplyByPowerOfFive(static_cast<std::uint32_t>(decimalExponent));
    return roundToExtended(number, decimalExponent, false, negative);
  }
  // Divide by 5^k after making room for a quotient of at least 66 bits.
  const auto fives = static_cast<std::size_t>(-decimalExponent);
  const std::size_t wanted = significandBits + 4 + bitLengthOfPowerOfFiveAtMost(fives);
  const std::size_t extraBits = wanted > number.bitLength() ? wanted - number.bitLength() : 0;
  number.shiftLeft(extraBits);
  const bool inexact = number.divideByPowerOfFive(static_cast<std::uint32_t>(fives));
  return roundToExtended(number, decimalExponent - static_cast<std::int64_t>(extraBits), inexact,
                         negative);
}

// Up to 19 digits and an exact power of ten: one correctly rounded x87
// operation on two exact operands gives the nearest value directly.
bool fitsShortPath(const SignificantDigits& value) {
  return value.count <= shortDigitLimit && value.exponent >= -largestExactPowerOfTen &&
         value.exponent <= largestExactPowerOfTen;
}

long double scaleShort(std::uint64_t digits, std::int64_t exponent, bool negative) {
  const long double integer = static_cast<long double>(digits);
  const long double magnitude = exponent >= 0 ? integer * exactPowersOfTen.power[exponent]
                                              : integer / exactPowersOfTen.power[-exponent];
  return negative ? -magnitude : magnitude;
}

long double readShort(const SignificantDigits& value, bool negative) {
  return scaleShort(shortInteger(value), value.exponent, negative);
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

// A lone digit, as every operand starts out, needs no scanning.
bool isSingleDigit(std::string_view text) { return text.size() == 1 && isDigit(text[0]); }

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

long double parseNumber(std::string_view text, char decimalSeparator) {
  if (isSingleDigit(text)) return static_cast<long double>(text[0] - '0');
  const ScannedText scanned = scanNumberText(text, decimalSeparator);
  const DigitSequence& digits = scanned.digits;

  std::size_t first = 0;
  while (first < digits.size() && digits.digit(first) == 0) ++first;
  if (first == digits.size()) return signedZero(scanned.negative);
  std::size_t last = digits.size() - 1;
  while (digits.digit(last) == 0) --last;

  const auto trailingZeros = static_cast<std::int64_t>(digits.size() - 1 - last);
  const SignificantDigits value{
      digits, first, last - first + 1,
      scanned.exponent - static_cast<std::int64_t>(digits.fractionCount()) + trailingZeros};
  return fitsShortPath(value) ? readShort(value, scanned.negative)
                              : readExactly(value, scanned.negative);
}

}  // namespace ninefold
