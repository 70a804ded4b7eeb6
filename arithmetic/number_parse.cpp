// parseNumber: the extended value nearest to a number text, worked out on
// exact integers, never on the C runtime. The texts the evaluator meets
// take a short path: up to 19 digits with a power of ten up to 10^27 in one
// correctly rounded x87 operation, which relies on the x87 precision
// control being set to 64 bits; everything else goes through BigUnsigned
// and gives the same values, only slower.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "arithmetic/big_unsigned.h"
#include "arithmetic/extended_format.h"
#include "arithmetic/number_text.h"
#include "arithmetic/powers_of_ten.h"

namespace ninefold {
namespace {

using namespace detail;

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

// A lone digit, as every operand starts out, needs no scanning.
bool isSingleDigit(std::string_view text) { return text.size() == 1 && isDigit(text[0]); }

}  // namespace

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
