#pragma once
// Number text: the text form in which every value of the evaluator travels.
//
// formatNumber writes a value with 15 significant digits in the general
// form (fixed notation for decimal exponents -3..15, scientific otherwise),
// parseNumber reads such texts back. Both work exactly on the 80-bit
// extended value; neither depends on the C runtime or on the C locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace ninefold {

// A number text shows 15 significant digits of the value rounded to 18.
inline constexpr int shownDigitCount = 15;
inline constexpr int roundedDigitCount = 18;

// Room for the longest text formatNumber can produce: 23 characters, as in
// "-1.23456789012345E-4951".
inline constexpr std::size_t maxNumberTextLength = 24;

// Writes the number text of `value` into `out` (at least
// maxNumberTextLength bytes) and returns its length. No terminating NUL.
std::size_t formatNumber(long double value, char decimalSeparator, char* out);

std::string formatNumber(long double value, char decimalSeparator = '.');

// Reads a number text: leading spaces, an optional sign, digits with at most
// one decimal separator, an optional exponent (E or e, optional sign,
// digits), trailing spaces. The result is the extended value nearest to the
// decimal value written. Throws std::invalid_argument for any other text.
long double parseNumber(std::string_view text, char decimalSeparator = '.');

}  // namespace ninefold
