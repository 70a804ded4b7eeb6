#pragma once
// A deliberately simple second number text on the C runtime: snprintf for
// the 18 rounded digits, strtold for reading. It is the baseline the
// benchmark measures the real conversions against and, on Linux where
// glibc converts long double exactly, a second opinion in the tests. Same
// interface and texts as arithmetic/number_text.h.

#include <cstddef>
#include <string>
#include <string_view>

namespace ninefold::reference {

std::size_t formatNumber(long double value, char decimalSeparator, char* out);

std::string formatNumber(long double value, char decimalSeparator = '.');

long double parseNumber(std::string_view text, char decimalSeparator = '.');

}  // namespace ninefold::reference
