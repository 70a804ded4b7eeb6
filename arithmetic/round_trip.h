#pragma once
// The round trip of a fold's result: written as its number text, read back
// and rounded to a double, as the next fold takes it for an operand. The
// evaluator does this at every fold, and the walk over the whole space
// (solver/space_walk.h) billions of times, so it is worked out here without
// writing any text; it gives exactly what the text would.

#include <bit>
#include <cstdint>

#include "arithmetic/double_rounding.h"
#include "arithmetic/number_text.h"
#include "arithmetic/powers_of_ten.h"

namespace ninefold {

// The same by the texts themselves: formatNumber, parseNumber, rounding.
double roundTripByText(long double value);

namespace detail {

// For each binary exponent of the shortcut's range: the scale that brings a
// magnitude of that binade to the number text's 15 digits before the
// point, and the power of ten above which (within the binade) it is one
// less.
inline constexpr int lowestRoundTripExponent = -24;  // 2^-24 < 1e-7
inline constexpr int highestRoundTripExponent = 46;  // 1e14 < 2^47

struct RoundTripScale {
  long double nextPower;
  int scale;
};

inline constexpr auto roundTripScales = [] {
  struct Table {
    RoundTripScale scale[highestRoundTripExponent - lowestRoundTripExponent + 1];
  } table{};
  for (int e = lowestRoundTripExponent; e <= highestRoundTripExponent; ++e) {
    const int lead = floorLog10OfPowerOfTwo(e);
    long double nextPower = 1.0L;
    for (int i = 0; i < lead + 1; ++i) nextPower *= 10.0L;
    for (int i = 0; i > lead + 1; --i) nextPower /= 10.0L;
    table.scale[e - lowestRoundTripExponent] = {nextPower, shownDigitCount - 1 - lead};
  }
  return table;
}();

}  // namespace detail

// The number text keeps 15 significant digits of the value rounded to 18,
// rounding up when the 16th of those is 5 or more. With t the value scaled
// to 15 digits before the point, the kept digits are the nearest whole
// number to t + 0.0005 (away from zero for a negative t), and the text
// reads back as them divided by the scale's power of ten: one correctly
// rounded x87 division, parseNumber's own short path, whose result depends
// only on the decimal value, not on how the text spells it.
//
// t is worked out in extended precision, off by less than 7e-5; where it
// lies closer than 2^-12 to the midpoint between two whole numbers, or the
// magnitude is outside 1e-7 to 1e14 (zero included), the text itself
// decides. Next to a power of ten either scale gives the same value. No
// branch depends on the value in the common case. Needs the x87 precision
// control at 64 bits.
inline double roundTrip(long double value) {
  using namespace detail;
  const long double magnitude = value < 0 ? -value : value;
  if (!(magnitude >= 1e-7L && magnitude < 1e14L)) return roundTripByText(value);
  // A whole number is its own text.
  if (nearestWhole(value) == value) return roundToDouble(value);

  // The binade, from the magnitude as a double: one that rounds up into the
  // next binade has no power of ten in between.
  const int binade =
      static_cast<int>(std::bit_cast<std::uint64_t>(static_cast<double>(magnitude)) >> 52) - 1023;
  const RoundTripScale& entry = roundTripScales.scale[binade - lowestRoundTripExponent];
  const int scale = entry.scale - (magnitude >= entry.nextPower);
  const long double power = exactPowersOfTen.power[scale];

  // Half a unit of the 18th digit, in units of the 15th: 0.0005.
  constexpr long double halfOfLastRounded =
      5.0L / exactPowersOfTen.power[roundedDigitCount - shownDigitCount + 1];
  const long double shifted = value * power + (value < 0 ? -halfOfLastRounded : halfOfLastRounded);
  const long double digits = nearestWhole(shifted);
  const long double fraction = shifted - digits;
  constexpr long double margin = 0.5L - 1.0L / 4096;
  if (fraction > margin || fraction < -margin) return roundTripByText(value);
  return roundToDouble(digits / power);
}

}  // namespace ninefold
