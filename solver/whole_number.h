#pragma once
// Whether a result's text is a whole number: digits only, with "-" in front
// when negative.

#include <cstdint>
#include <optional>

namespace ninefold {

// Below a million in magnitude, a text is whole only for values within
// 1e-8 of a whole number: its 15 digits reach to 1e-9.
inline constexpr long double wholeTextReach = 1e-8L;

// The nearest whole number, in extended precision (for magnitudes below
// 2^62; needs the x87 precision control at 64 bits).
inline long double nearestWhole(long double value) {
  constexpr long double roundingShift = 13835058055282163712.0L;  // 1.5 x 2^63
  return (value + roundingShift) - roundingShift;
}

// The whole number the text of `value` shows, or nothing when the text is
// not a whole number.
std::optional<std::int64_t> wholeNumberWritten(long double value);

}  // namespace ninefold
