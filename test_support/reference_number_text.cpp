/*
 * Converts long double to text and back through the C runtime. Formatting settles NaN, infinities
 * and zero first, then cuts the magnitude to at most 15 significant digits and lays them out
 * plainly or with an exponent. Reading checks the form itself and hands strtold a copy that has
 * '.' for the separator and no spaces, so the C locale's decimal point must be '.'.
 */
#include "test_support/reference_number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ninefold::reference {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The 15 shown digits and the exponent E of 0.digits × 10^E, from the 18
// digits the C runtime rounds to.
struct Shown {
  std::string digits;
  int exponent;
};

Shown shownDigits(long double magnitude) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17Le", magnitude);  // d.<17 digits>e<exp>
  std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 17);
  // The printed exponent belongs to d.ddd, one less than that of 0.ddd: 12 prints with e+01 and
  // gets exponent 2.
  int exponent = std::atoi(std::strchr(printed, 'e') + 1) + 1;

  // A second rounding, half up on the printed digits: the 16th alone decides, and the 17th and
  // 18th are dropped.
  const bool roundUp = digits[15] >= '5';
  digits.resize(15);
  if (roundUp) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    // All fifteen were nines: 0.999... becomes 0.1 with the exponent one higher.
    if (i < 0) {
      digits.assign(1, '1');
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

std::string layout(const Shown& shown, char decimalSeparator) {
  const std::string& digits = shown.digits;
  const int count = static_cast<int>(digits.size());
  const int exponent = shown.exponent;
  std::string text;
  // 0.0001 has exponent -3 and is written out, while 0.00001 becomes 1E-5; 10^14 has exponent 15
  // and is written out, while 10^15 becomes 1E15.
  if (exponent < -3 || exponent > 15) {
    text.append(1, digits[0]);
    if (count > 1) text.append(1, decimalSeparator).append(digits, 1);
    return text.append("E").append(std::to_string(exponent - 1));
  }
  if (exponent <= 0)
    return text.append("0").append(1, decimalSeparator).append(-exponent, '0').append(digits);
  if (count <= exponent) return text.append(digits).append(exponent - count, '0');
  return text.append(digits, 0, exponent).append(1, decimalSeparator).append(digits, exponent);
}

[[noreturn]] void reject(std::string_view text) {
  throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace

std::string formatNumber(long double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero loses its sign here too. Zero must not reach shownDigits, where stripping
  // trailing zeros would empty the string.
  if (value == 0) return "0";
  std::string text = value < 0 ? "-" : "";
  return text.append(layout(shownDigits(std::fabs(value)), decimalSeparator));
}

std::size_t formatNumber(long double value, char decimalSeparator, char* out) {
  const std::string text = formatNumber(value, decimalSeparator);
  std::copy(text.begin(), text.end(), out);  // no terminating NUL
  return text.size();
}

long double parseNumber(std::string_view text, char decimalSeparator) {
  // Checks the form and builds the text strtold is given on the way.
  std::string plain;
  std::size_t i = 0;
  const std::size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
  const std::size_t integerStart = i;
  while (i < end && isDigit(text[i])) plain += text[i++];
  // A digit must come before the separator, but none need follow it: .5 is rejected, 5. reads as
  // 5.
  if (i == integerStart) reject(text);
  if (i < end && text[i] == decimalSeparator) {
    plain += '.';
    ++i;
    while (i < end && isDigit(text[i])) plain += text[i++];
  }
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    plain += 'e';
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    const std::size_t exponentStart = i;
    while (i < end && isDigit(text[i])) plain += text[i++];
    if (i == exponentStart) reject(text);
  }
  while (i < end && text[i] == ' ') ++i;
  if (i != end) reject(text);
  return std::strtold(plain.c_str(), nullptr);
}

}  // namespace ninefold::reference
