/*
 * Reads a decimal text into a sign, its significant digits and a power of ten, and turns these
 * into an exact number or a long double. Reading goes once from left to right and must use up the
 * whole text. Zeros at both ends are then dropped, so that 1.50 and 1.5 are stored alike, and zero
 * itself is left with no digits.
 */
#include "arithmetic/written_number.h"

#include <algorithm>
#include <string>

#include "arithmetic/number_text.h"

namespace ninefold {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents are kept exactly up to this, far beyond any use; saturated past it.
constexpr std::int64_t exponentSaturation = std::int64_t{1} << 50;

}  // namespace

// The digits are passed as a whole number, so the exponent drops by their count: "15" with -6
// becomes 15 × 10^-8.
ExactNumber WrittenNumber::exact() const {
  return ExactNumber::decimal(negative, digits.digits,
                              digits.exponent - static_cast<std::int64_t>(digits.digits.size()));
}

long double WrittenNumber::extended() const {
  // Without digits the text built below would be just "E" and an exponent.
  if (digits.digits.empty()) return negative ? -0.0L : 0.0L;
  const std::int64_t exponent = digits.exponent - static_cast<std::int64_t>(digits.digits.size());
  return parseNumber((negative ? "-" : "") + digits.digits + "E" + std::to_string(exponent));
}

std::optional<WrittenNumber> readWrittenNumber(std::string_view text, char decimalSeparator) {
  WrittenNumber number;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.negative = text[at++] == '-';
  std::string digits;
  std::int64_t pointAfter = -1;  // digits before the separator, when there is one
  for (; at < text.size(); ++at) {
    if (isDigit(text[at])) {
      digits.push_back(text[at]);
    } else if (text[at] == decimalSeparator && pointAfter < 0) {
      pointAfter = static_cast<std::int64_t>(digits.size());
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool exponentNegative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
      exponentNegative = text[at++] == '-';
    const std::size_t exponentBegin = at;
    for (; at < text.size() && isDigit(text[at]); ++at) {
      // Capping at each step keeps the product far inside 64 bits, however long the exponent is.
      exponent = std::min(exponent * 10 + (text[at] - '0'), exponentSaturation);
    }
    if (at == exponentBegin) return std::nullopt;
    if (exponentNegative) exponent = -exponent;
  }
  if (at != text.size()) return std::nullopt;

  // 0.digits × 10^(digits before the separator + exponent), then without
  // the leading and trailing zeros.
  std::int64_t lead =
      (pointAfter < 0 ? static_cast<std::int64_t>(digits.size()) : pointAfter) + exponent;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    number.negative = false;
    return number;
  }
  // "00100.00" arrives as 0010000 with lead 5; dropping two leading zeros leaves lead 3, and
  // cutting the trailing ones, which cannot move the point, leaves "1".
  lead -= static_cast<std::int64_t>(first);
  digits.erase(0, first);
  digits.resize(digits.find_last_not_of('0') + 1);
  number.digits = {std::move(digits), lead};
  return number;
}

}  // namespace ninefold
