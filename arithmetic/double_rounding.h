#pragma once
// Rounding of extended values: to a double, as the operands of a fold
// travel (the value a slot text reads as, rounded to a double), and to the
// nearest whole number.

namespace ninefold {

// Where doubles live on the x87 too (i686), it keeps excess precision in its
// registers, so the value is forced through memory to be rounded.
inline double roundToDouble(long double value) {
#if defined(__i386__)
  volatile double rounded = static_cast<double>(value);
  return rounded;
#else
  return static_cast<double>(value);
#endif
}

// The nearest whole number, in extended precision (for magnitudes below
// 2^62; needs the x87 precision control at 64 bits).
inline long double nearestWhole(long double value) {
  constexpr long double roundingShift = 13835058055282163712.0L;  // 1.5 x 2^63
  return (value + roundingShift) - roundingShift;
}

}  // namespace ninefold
