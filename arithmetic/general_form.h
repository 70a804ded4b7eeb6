#pragma once
// How a number text lays out its digits, 0.d1 d2 ... dn × 10^exponent: in
// fixed notation for exponents from -3 to 15 (magnitudes from 0.0001 up to
// 10^15), in scientific notation otherwise. formatNumber writes its 15
// digits so; ninefold-solve and ninefold-eval write longer exact ones the
// same way (arithmetic/exact_number.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ninefold {

inline constexpr int lowestFixedExponent = -3;
inline constexpr int highestFixedExponent = 15;

// Hands the characters, one at a time, to put(char). `digits` is not
// empty and has no leading or trailing zeros; no sign is written.
template <class Put>
void writeGeneralForm(std::string_view digits, std::int64_t exponent, char decimalSeparator,
                      Put&& put) {
  const auto count = static_cast<std::int64_t>(digits.size());
  auto digit = [&](std::int64_t i) { return digits[static_cast<std::size_t>(i)]; };
  if (exponent >= lowestFixedExponent && exponent <= highestFixedExponent) {
    if (exponent > 0) {
      for (std::int64_t i = 0; i < exponent; ++i) put(i < count ? digit(i) : '0');
      if (count > exponent) {
        put(decimalSeparator);
        for (std::int64_t i = exponent; i < count; ++i) put(digit(i));
      }
    } else {
      put('0');
      put(decimalSeparator);
      for (std::int64_t i = 0; i < -exponent; ++i) put('0');
      for (char c : digits) put(c);
    }
    return;
  }
  put(digits[0]);
  if (count > 1) {
    put(decimalSeparator);
    for (std::int64_t i = 1; i < count; ++i) put(digit(i));
  }
  put('E');
  std::int64_t powerOfTen = exponent - 1;
  if (powerOfTen < 0) {
    put('-');
    powerOfTen = -powerOfTen;
  }
  char reversed[20];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + powerOfTen % 10);
    powerOfTen /= 10;
  } while (powerOfTen != 0);
  while (length > 0) put(reversed[--length]);
}

}  // namespace ninefold
