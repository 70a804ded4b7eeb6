#pragma once
// A natural number of any size, for exact work that is done now and then
// rather than at every fold: the distances of ninefold-solve's nearest
// values from a number as written, and the extended results that
// ninefold-eval shows to all their digits. (The number text conversions,
// which run at every fold, use the fixed BigUnsigned of
// arithmetic/big_unsigned.h.) Limbs are 32 bits wide, as i686 has no
// 128-bit integer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold {

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);
  // The number a string of decimal digits writes.
  static BigNatural fromDigits(std::string_view digits);

  bool isZero() const { return limbs_.empty(); }
  std::size_t bitLength() const;

  BigNatural& operator+=(const BigNatural& other);
  // Needs *this >= other.
  BigNatural& operator-=(const BigNatural& other);
  void multiplyBy(std::uint32_t factor);
  void multiplyByPowerOfFive(std::uint64_t exponent);
  void shiftLeft(std::uint64_t bits);
  // Divides, and returns the remainder.
  std::uint32_t divideBy(std::uint32_t divisor);

  // Its decimal digits, without leading zeros ("0" for zero).
  std::string decimalDigits() const;

  friend int compare(const BigNatural& a, const BigNatural& b);  // -1, 0 or 1
  friend bool operator==(const BigNatural&, const BigNatural&) = default;

 private:
  void trim();

  std::vector<std::uint32_t> limbs_;  // lowest first, no zero at the top
};

}  // namespace ninefold
