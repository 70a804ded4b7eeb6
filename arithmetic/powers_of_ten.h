#pragma once
// Powers of ten as x87 extended values, each exact: 10^27 = 2^27 × 5^27 is
// the largest whose 5^27 fits in the 64-bit significand. A digit string of
// up to 19 digits times or divided by one of them is a single correctly
// rounded operation, which both number text conversions rely on.

#include <cstdint>

namespace ninefold::detail {

// floor(binaryExponent × log10(2)), exact for every |binaryExponent| below
// 16600, which covers all extended values: 1292913986 / 2^32 lies just
// above log10(2).
constexpr int floorLog10OfPowerOfTwo(int binaryExponent) {
  return static_cast<int>((std::int64_t{binaryExponent} * 1292913986) >> 32);
}

inline constexpr int largestExactPowerOfTen = 27;

inline constexpr auto exactPowersOfTen = [] {
  struct Table {
    long double power[largestExactPowerOfTen + 1];
  } table{};
  long double power = 1.0L;
  for (int i = 0; i <= largestExactPowerOfTen; ++i, power *= 10.0L) table.power[i] = power;
  return table;
}();

}  // namespace ninefold::detail
