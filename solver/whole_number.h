#pragma once
// Whether a result's text is a whole number: digits only, with "-" in front
// when negative.

#include <cstdint>
#include <optional>

#include "arithmetic/double_rounding.h"

namespace ninefold {

// Below a million in magnitude, a text is whole only for values within
// 1e-8 of a whole number: its 15 digits reach to 1e-9.
inline constexpr long double wholeTextReach = 1e-8L;

// The whole number the text of `value` shows, or nothing when the text is
// not a whole number.
std::optional<std::int64_t> wholeNumberWritten(long double value);

}  // namespace ninefold
