#pragma once
// Exact numbers: (-1)^negative × magnitude × 2^twos × 5^fives. Every finite
// extended value is one (its significand times a power of two), and so is
// every decimal number as a person writes it (its digits times a power of
// ten), so sums, differences and comparisons of the two kinds come out
// exactly. For work done now and then: nothing here is quick.

#include <cstdint>
#include <string>
#include <string_view>

#include "arithmetic/big_natural.h"

namespace ninefold {

class ExactNumber {
 public:
  ExactNumber() = default;  // zero
  // A finite extended value, exactly.
  static ExactNumber of(long double value);
  // digits × 10^exponent, `digits` a string of decimal digits.
  static ExactNumber decimal(bool negative, std::string_view digits, std::int64_t exponent);

  int sign() const { return magnitude_.isZero() ? 0 : (negative_ ? -1 : 1); }
  ExactNumber operator-() const;
  ExactNumber doubled() const;
  friend ExactNumber operator+(const ExactNumber& a, const ExactNumber& b);
  friend ExactNumber operator-(const ExactNumber& a, const ExactNumber& b) { return a + -b; }
  friend int compare(const ExactNumber& a, const ExactNumber& b);  // -1, 0 or 1
  friend bool operator==(const ExactNumber& a, const ExactNumber& b) { return compare(a, b) == 0; }

  // Every decimal digit of the magnitude, as 0.digits × 10^exponent: no
  // leading or trailing zeros, and no digits at all for zero.
  struct Digits {
    std::string digits;
    std::int64_t exponent = 0;
  };
  Digits digits() const;

 private:
  // The binary logarithm of the magnitude, give or take one.
  double roughLog2() const;

  bool negative_ = false;
  BigNatural magnitude_;
  std::int64_t twos_ = 0;
  std::int64_t fives_ = 0;
};

// `exact` rounded to `significant` digits (to nearest, a half away from
// zero), again as 0.digits × 10^exponent without trailing zeros.
ExactNumber::Digits roundedDigits(const ExactNumber::Digits& exact, std::size_t significant);

// An extended value with `significant` digits (21 tell every extended value
// apart), a "-" in front when negative, in the general form below.
std::string textWithDigits(long double value, std::size_t significant, char decimalSeparator);

// Digits in the number text's general form: fixed notation for exponents
// from -3 to 15 (as 0.0001 to 999...), scientific otherwise ("1.5E-7"),
// with `decimalSeparator`; "0" for no digits. No sign.
std::string generalForm(const ExactNumber::Digits& digits, char decimalSeparator);

}  // namespace ninefold
