#pragma once
// The operands of a fold travel as doubles: the value a slot text reads as,
// rounded to a double.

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

}  // namespace ninefold
