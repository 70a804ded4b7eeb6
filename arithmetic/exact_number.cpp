/*
 * Does exact arithmetic on a natural magnitude with a sign and separate powers of two and five.
 * Sums and close comparisons first bring both operands to common powers, so that their magnitudes
 * can be worked on as whole numbers. For text, digits() merges the powers into one decimal
 * exponent, roundedDigits shortens the digits and generalForm lays them out; textWithDigits runs
 * that chain and adds the sign. Zero has one form here, without sign or powers.
 */
#include "arithmetic/exact_number.h"

#include <algorithm>
#include <cstring>

#include "arithmetic/extended_format.h"
#include "arithmetic/general_form.h"

namespace ninefold {
namespace {

// Both scaled to the smaller power of two and the smaller power of five.
struct Aligned {
  BigNatural a, b;
  std::int64_t twos, fives;
};

}  // namespace

ExactNumber ExactNumber::of(long double value) {
  ExactNumber number;
  if (value == 0) return number;
  const detail::ExtendedParts parts = detail::partsOf(value);
  number.negative_ = (parts.signAndExponent & 0x8000) != 0;
  number.magnitude_ = BigNatural(parts.significand);
  // Subnormals have the bit weights of the smallest normal binade.
  const int exponentField = std::max(parts.signAndExponent & 0x7fff, 1);
  // The weight of the significand's lowest bit: 1.0 has the field 16383 and the significand 2^63,
  // so twos_ is -63.
  number.twos_ = exponentField - detail::exponentBias - (detail::significandBits - 1);
  return number;
}

ExactNumber ExactNumber::decimal(bool negative, std::string_view digits, std::int64_t exponent) {
  ExactNumber number;
  number.magnitude_ = BigNatural::fromDigits(digits);
  if (number.magnitude_.isZero()) return number;
  number.negative_ = negative;
  // A power of ten is the same power of two and of five: "15" with exponent -1 is 15 × 2^-1 ×
  // 5^-1, or 1.5.
  number.twos_ = exponent;
  number.fives_ = exponent;
  return number;
}

ExactNumber ExactNumber::operator-() const {
  ExactNumber negated = *this;
  negated.negative_ = !negative_ && !magnitude_.isZero();
  return negated;
}

ExactNumber ExactNumber::doubled() const {
  ExactNumber twice = *this;
  if (!magnitude_.isZero()) ++twice.twos_;
  return twice;
}

double ExactNumber::roughLog2() const {
  constexpr double log2Of5 = 2.321928094887362;
  return static_cast<double>(magnitude_.bitLength()) + static_cast<double>(twos_) +
         static_cast<double>(fives_) * log2Of5;
}

namespace {

Aligned align(const BigNatural& a, std::int64_t aTwos, std::int64_t aFives, const BigNatural& b,
              std::int64_t bTwos, std::int64_t bFives) {
  // Taking the minimum keeps the differences below from going negative, so their casts to unsigned
  // hold. For 3 × 2^-1 and 1 × 5^-1 both powers become -1 and the magnitudes 15 and 2, that is,
  // 1.5 and 0.2 in tenths.
  Aligned aligned{a, b, std::min(aTwos, bTwos), std::min(aFives, bFives)};
  aligned.a.multiplyByPowerOfFive(static_cast<std::uint64_t>(aFives - aligned.fives));
  aligned.a.shiftLeft(static_cast<std::uint64_t>(aTwos - aligned.twos));
  aligned.b.multiplyByPowerOfFive(static_cast<std::uint64_t>(bFives - aligned.fives));
  aligned.b.shiftLeft(static_cast<std::uint64_t>(bTwos - aligned.twos));
  return aligned;
}

}  // namespace

ExactNumber operator+(const ExactNumber& a, const ExactNumber& b) {
  if (a.magnitude_.isZero()) return b;
  if (b.magnitude_.isZero()) return a;
  Aligned aligned = align(a.magnitude_, a.twos_, a.fives_, b.magnitude_, b.twos_, b.fives_);
  ExactNumber sum;
  sum.twos_ = aligned.twos;
  sum.fives_ = aligned.fives;
  // With unlike signs the smaller magnitude is taken from the larger, since a natural number
  // cannot go below zero, and the larger one's sign stays.
  if (a.negative_ == b.negative_) {
    sum.magnitude_ = std::move(aligned.a += aligned.b);
    sum.negative_ = a.negative_;
  } else if (compare(aligned.a, aligned.b) >= 0) {
    sum.magnitude_ = std::move(aligned.a -= aligned.b);
    sum.negative_ = a.negative_;
  } else {
    sum.magnitude_ = std::move(aligned.b -= aligned.a);
    sum.negative_ = b.negative_;
  }
  // Opposite numbers cancel to a zero that still carries a sign and powers; this clears them.
  if (sum.magnitude_.isZero()) sum = ExactNumber();
  return sum;
}

int compare(const ExactNumber& a, const ExactNumber& b) {
  if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
  if (a.sign() == 0) return 0;
  // Magnitudes far apart are told apart without scaling them to each other.
  const double apart = a.roughLog2() - b.roughLog2();
  int byMagnitude;
  // A bit length exceeds the true logarithm by at most one, so a gap above two settles the order
  // despite the estimates' error.
  if (apart > 2) {
    byMagnitude = 1;
  } else if (apart < -2) {
    byMagnitude = -1;
  } else {
    const Aligned aligned = align(a.magnitude_, a.twos_, a.fives_, b.magnitude_, b.twos_, b.fives_);
    byMagnitude = compare(aligned.a, aligned.b);
  }
  return a.negative_ ? -byMagnitude : byMagnitude;
}

ExactNumber::Digits ExactNumber::digits() const {
  if (magnitude_.isZero()) return {};
  // 2^twos × 5^fives = 10^least × (2 or 5)^(the rest).
  const std::int64_t least = std::min(twos_, fives_);
  BigNatural scaled = magnitude_;
  scaled.multiplyByPowerOfFive(static_cast<std::uint64_t>(fives_ - least));
  scaled.shiftLeft(static_cast<std::uint64_t>(twos_ - least));
  Digits result{scaled.decimalDigits(), 0};
  const std::size_t significant = result.digits.find_last_not_of('0') + 1;
  const auto trailingZeros = static_cast<std::int64_t>(result.digits.size() - significant);
  // The exponent counts from before the first digit. The digits "20" with both powers 0 have one
  // significant digit and one trailing zero, giving 0.2 × 10^2.
  result.exponent = least + trailingZeros + static_cast<std::int64_t>(significant);
  result.digits.resize(significant);
  return result;
}

ExactNumber::Digits roundedDigits(const ExactNumber::Digits& exact, std::size_t significant) {
  if (exact.digits.size() <= significant) return exact;
  ExactNumber::Digits rounded{exact.digits.substr(0, significant), exact.exponent};
  // The digits are exact, so the first one dropped settles the rounding. A carry turns nines into
  // zeros: "999" with exponent 0, cut to two digits, becomes "00", then "10" with exponent 1, and
  // "1" once the zeros are stripped.
  if (exact.digits[significant] >= '5') {
    std::size_t i = significant;
    while (i > 0 && rounded.digits[i - 1] == '9') rounded.digits[--i] = '0';
    if (i == 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    } else {
      ++rounded.digits[i - 1];
    }
  }
  rounded.digits.resize(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

std::string generalForm(const ExactNumber::Digits& digits, char decimalSeparator) {
  if (digits.digits.empty()) return "0";
  std::string text;
  writeGeneralForm(digits.digits, digits.exponent, decimalSeparator,
                   [&text](char c) { text.push_back(c); });
  return text;
}

std::string textWithDigits(long double value, std::size_t significant, char decimalSeparator) {
  const std::string text =
      generalForm(roundedDigits(ExactNumber::of(value).digits(), significant), decimalSeparator);
  // The digits come from the magnitude alone, so the sign is added here; a negative zero is not
  // below 0 and gets none.
  return value < 0 ? "-" + text : text;
}

}  // namespace ninefold
