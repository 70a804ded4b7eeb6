#pragma once
// A big unsigned integer of fixed capacity for the exact paths of the number
// text conversions. Limbs are 32 bits wide because i686 has no 128-bit
// integer; every operation touches only the limbs in use, so small values
// stay cheap although the capacity is large. Nothing here allocates.
//
// The conversions only ever multiply by small factors, shift, and divide by
// small factors; a chain of floor divisions equals one floor division by the
// product, so "divide and remember whether anything was lost" is all the
// exact rounding needs.

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace ninefold::detail {

template <std::size_t Capacity>
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  std::size_t bitLength() const {
    if (size_ == 0) return 0;
    return 32 * size_ - static_cast<std::size_t>(std::countl_zero(limbs_[size_ - 1]));
  }

  // The low 64 bits; callers use it once the value is known to fit.
  std::uint64_t low64() const {
    std::uint64_t low = size_ > 0 ? limbs_[0] : 0;
    std::uint64_t high = size_ > 1 ? limbs_[1] : 0;
    return low | (high << 32);
  }

  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
      std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) push(static_cast<std::uint32_t>(carry));
  }

  // Returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = size_; i-- > 0;) {
      std::uint64_t dividend = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
      remainder = dividend % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  void multiplyByPowerOfFive(std::uint32_t exponent) {
    for (; exponent >= largestFiveExponent; exponent -= largestFiveExponent)
      multiplyAdd(largestPowerOfFive, 0);
    if (exponent > 0) multiplyAdd(powerOfFive(exponent), 0);
  }

  // Floor division by 5^exponent; returns whether the quotient is inexact.
  bool divideByPowerOfFive(std::uint32_t exponent) {
    bool inexact = false;
    for (; exponent >= largestFiveExponent; exponent -= largestFiveExponent)
      inexact |= divide(largestPowerOfFive) != 0;
    if (exponent > 0) inexact |= divide(powerOfFive(exponent)) != 0;
    return inexact;
  }

  void shiftLeft(std::size_t bits) {
    if (size_ == 0 || bits == 0) return;
    const std::size_t limbShift = bits / 32;
    const unsigned bitShift = bits % 32;
    assert(size_ + limbShift + 1 <= Capacity);
    if (bitShift == 0) {
      for (std::size_t i = size_; i-- > 0;) limbs_[i + limbShift] = limbs_[i];
      size_ += limbShift;
    } else {
      limbs_[size_ + limbShift] = limbs_[size_ - 1] >> (32 - bitShift);
      for (std::size_t i = size_ - 1; i > 0; --i)
        limbs_[i + limbShift] = (limbs_[i] << bitShift) | (limbs_[i - 1] >> (32 - bitShift));
      limbs_[limbShift] = limbs_[0] << bitShift;
      size_ += limbShift + 1;
      trim();
    }
    for (std::size_t i = 0; i < limbShift; ++i) limbs_[i] = 0;
  }

  // Floor division by 2^bits; returns whether any 1 bit was shifted out.
  bool shiftRight(std::size_t bits) {
    if (bits == 0) return false;
    if (bits >= 32 * size_) {
      const bool inexact = size_ != 0;
      size_ = 0;
      return inexact;
    }
    const std::size_t limbShift = bits / 32;
    const unsigned bitShift = bits % 32;
    bool inexact = false;
    for (std::size_t i = 0; i < limbShift; ++i) inexact |= limbs_[i] != 0;
    if (bitShift == 0) {
      for (std::size_t i = limbShift; i < size_; ++i) limbs_[i - limbShift] = limbs_[i];
    } else {
      inexact |= (limbs_[limbShift] << (32 - bitShift)) != 0;
      for (std::size_t i = limbShift; i + 1 < size_; ++i)
        limbs_[i - limbShift] = (limbs_[i] >> bitShift) | (limbs_[i + 1] << (32 - bitShift));
      limbs_[size_ - 1 - limbShift] = limbs_[size_ - 1] >> bitShift;
    }
    size_ -= limbShift;
    trim();
    return inexact;
  }

 private:
  // 5^13 is the largest power of five below 2^32.
  static constexpr std::uint32_t largestFiveExponent = 13;
  static constexpr std::uint32_t largestPowerOfFive = 1220703125;

  static std::uint32_t powerOfFive(std::uint32_t exponent) {
    std::uint32_t power = 1;
    while (exponent-- > 0) power *= 5;
    return power;
  }

  void push(std::uint32_t limb) {
    assert(size_ < Capacity);
    limbs_[size_++] = limb;
  }

  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  // Left uninitialised on purpose: only limbs_[0, size_) are ever read.
  std::uint32_t limbs_[Capacity];
  std::size_t size_;
};

}  // namespace ninefold::detail
