#pragma once
// The shape of a candidate expression: the nine digits 1 to 9 at the odd
// positions, a sign between each two of them.

#include <cstddef>

namespace ninefold {

inline constexpr std::size_t digitCount = 9;
inline constexpr std::size_t signCount = digitCount - 1;
inline constexpr std::size_t expressionLength = digitCount + signCount;  // 17

}  // namespace ninefold
