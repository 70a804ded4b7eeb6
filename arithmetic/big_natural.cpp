/*
 * Does schoolbook arithmetic on 32-bit limbs, lowest first, with 64-bit intermediates to hold
 * carries and remainders. Zero is the empty vector and the top limb is never zero; the operations
 * restore this before they return, and comparison and bitLength() rely on it. Decimal text goes in
 * and out nine digits at a time, through multiplyBy() and divideBy().
 */
#include "arithmetic/big_natural.h"

#include <bit>
#include <cassert>

namespace ninefold {
namespace {

// 5^13 is the largest power of five below 2^32, 10^9 the largest of ten.
constexpr std::uint32_t largestFiveExponent = 13;
constexpr std::uint32_t largestPowerOfFive = 1220703125;
constexpr std::uint32_t billion = 1000000000;

// The exponent must not exceed 13, or the product wraps.
std::uint32_t powerOfFive(std::uint32_t exponent) {
  std::uint32_t power = 1;
  while (exponent-- > 0) power *= 5;
  return power;
}

}  // namespace

BigNatural::BigNatural(std::uint64_t value) {
  // 5 becomes {5, 0} and is trimmed to {5}; 0 ends up empty.
  limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
  trim();
}

// "12345678901" gives 123456789, then the chunk 1 with scale 100 for "01". An empty string gives
// zero. Characters are not checked, so they must be digits.
BigNatural BigNatural::fromDigits(std::string_view digits) {
  BigNatural number;
  for (std::size_t i = 0; i < digits.size();) {
    std::uint32_t chunk = 0, scale = 1;
    for (int j = 0; j < 9 && i < digits.size(); ++j, ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    number.multiplyBy(scale);
    number += BigNatural(chunk);
  }
  return number;
}

std::size_t BigNatural::bitLength() const {
  if (limbs_.empty()) return 0;
  // 2^32 is {0, 1}: 64 bits less 31 leading zeros make 33.
  return 32 * limbs_.size() - static_cast<std::size_t>(std::countl_zero(limbs_.back()));
}

BigNatural& BigNatural::operator+=(const BigNatural& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sum =
        std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
    // Beyond the other number's limbs and without a carry, the rest stays as it is.
    if (carry == 0 && i >= other.limbs_.size()) break;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

BigNatural& BigNatural::operator-=(const BigNatural& other) {
  assert(compare(*this, other) >= 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    // Signed, as it can fall to -2^32. {0, 1} minus {1} gives 4294967295 with a borrow, then 0 at
    // the top, which trim() drops.
    std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                              (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) difference += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(difference);
    if (borrow == 0 && i >= other.limbs_.size()) break;
  }
  trim();
  return *this;
}

void BigNatural::multiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  // Needed for a factor of 0, which leaves only zero limbs.
  trim();
}

void BigNatural::multiplyByPowerOfFive(std::uint64_t exponent) {
  // 5^30 is multiplied in as 5^13, 5^13 and 5^4, each fitting one limb.
  for (; exponent >= largestFiveExponent; exponent -= largestFiveExponent) {
    multiplyBy(largestPowerOfFive);
  }
  if (exponent > 0) multiplyBy(powerOfFive(static_cast<std::uint32_t>(exponent)));
}

void BigNatural::shiftLeft(std::uint64_t bits) {
  // Zero must stay empty; inserting limbs below it would break the form.
  if (limbs_.empty() || bits == 0) return;
  const auto limbShift = static_cast<std::size_t>(bits / 32);
  const auto bitShift = static_cast<unsigned>(bits % 32);
  // A shift by 32 - 0 would be undefined for a 32-bit limb.
  if (bitShift != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - bitShift);
      limb = (limb << bitShift) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), limbShift, 0);
}

// Long division from the top limb. The divisor must not be 0; the remainder stays below it, so
// each quotient fits a limb.
std::uint32_t BigNatural::divideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint64_t dividend = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
    remainder = dividend % divisor;
  }
  trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigNatural::decimalDigits() const {
  if (limbs_.empty()) return "0";
  BigNatural rest = *this;
  std::vector<std::uint32_t> chunks;  // nine digits each, lowest first
  while (!rest.isZero()) chunks.push_back(rest.divideBy(billion));
  std::string digits = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string chunk = std::to_string(chunks[i]);
    // Lower chunks need their leading zeros: 1000000005 splits into 1 and 5 and is written "1" and
    // "000000005".
    digits.append(9 - chunk.size(), '0').append(chunk);
  }
  return digits;
}

int compare(const BigNatural& a, const BigNatural& b) {
  // Without zero limbs at the top, more limbs means a larger number.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigNatural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace ninefold
