#pragma once
// A decimal number as a person writes it, with as many digits as given: a
// sign or none, digits with at most one decimal separator among or around
// them (at least one digit), an optional exponent (E or e, a sign or none,
// digits): "3.14159265358979323846", "-0.5", ".5", "1.5E-7", "2e3". No
// spaces, no "inf", "nan" or hexadecimal. Its value is exact.

#include <optional>
#include <string_view>

#include "arithmetic/exact_number.h"

namespace ninefold {

struct WrittenNumber {
  bool negative = false;
  ExactNumber::Digits digits;  // 0.digits × 10^exponent; no digits for zero

  ExactNumber exact() const;
  // The extended value nearest to it (infinite beyond the range, zero
  // below it), as parseNumber reads a text.
  long double extended() const;
};

// Nothing when `text` is no number written so.
std::optional<WrittenNumber> readWrittenNumber(std::string_view text, char decimalSeparator);

}  // namespace ninefold
