#pragma once
// Searches among doubles for where a monotone condition turns: every edge
// of the value classes is found this way, by running the real fold and
// round trip at each step, never by an estimate. An estimate only says
// where to start looking, so a good one saves steps and a bad one costs
// them, but none changes what is found.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "arithmetic/double_rounding.h"

namespace ninefold {

// Doubles in the order of their values, as unsigned keys (-0 just below +0).
inline std::uint64_t keyOfDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}
inline double doubleOfKey(std::uint64_t key) {
  return std::bit_cast<double>(key >> 63 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

// Every operand value lies within this bound (solver/open_folds.h's
// valueBound, with room): the searches among all doubles look no further.
inline constexpr double operandBound = 1 << 20;

// The double nearest `estimate` within the operands' bound (a NaN, from an
// estimate divided by zero, at the bound).
inline double clampedOperand(long double estimate) {
  if (!(estimate > -operandBound))
    return estimate < 0 || std::isnan(estimate) ? -operandBound : operandBound;
  if (!(estimate < operandBound)) return operandBound;
  return roundToDouble(estimate);
}

// The lowest double within the operands' bound at which `holds`, false
// and then true as the doubles rise, holds; nothing when it never does.
// `near`: where it likely turns. From there, steps of doubling length find
// the turn, then halving closes in on it.
template <class Holds>
std::optional<double> lowestOperandWhere(Holds holds, long double near) {
  const std::uint64_t lowest = keyOfDouble(-operandBound), highest = keyOfDouble(operandBound);
  std::uint64_t at = keyOfDouble(clampedOperand(near));
  std::uint64_t yes, no;  // holds at yes, not at no; no < yes
  if (holds(doubleOfKey(at))) {
    yes = at;
    for (std::uint64_t step = 1;; step *= 2) {
      if (yes - lowest <= step) {
        if (holds(doubleOfKey(lowest))) return doubleOfKey(lowest);
        no = lowest;
        break;
      }
      if (!holds(doubleOfKey(yes - step))) {
        no = yes - step;
        break;
      }
      yes -= step;
    }
  } else {
    no = at;
    for (std::uint64_t step = 1;; step *= 2) {
      if (highest - no <= step) {
        if (!holds(doubleOfKey(highest))) return std::nullopt;
        yes = highest;
        break;
      }
      if (holds(doubleOfKey(no + step))) {
        yes = no + step;
        break;
      }
      no += step;
    }
  }
  while (yes - no > 1) {
    const std::uint64_t middle = no + (yes - no) / 2;
    (holds(doubleOfKey(middle)) ? yes : no) = middle;
  }
  return doubleOfKey(yes);
}

// The lowest extended value at which `holds`, false and then true as the
// values rise, holds, looked for from `near` with a first step of `step`
// (both as lowestOperandWhere does); within the operands' bound, and
// -operandBound or +infinity where it holds everywhere or nowhere there.
template <class Holds>
long double lowestExtendedWhere(Holds holds, long double near, long double step) {
  const long double limit = operandBound;
  auto within = [&](long double v) { return std::max(-limit, std::min(limit, v)); };
  long double yes = within(near), no = yes;
  // A step below the spacing of the values there would never leave.
  step = std::max(step, std::fabs(std::nextafter(yes, HUGE_VALL) - yes));
  if (holds(yes)) {
    for (;; step *= 2) {
      if (yes == -limit) return -limit;
      const long double next = within(yes - step);
      if (!holds(next)) {
        no = next;
        break;
      }
      yes = next;
    }
  } else {
    for (;; step *= 2) {
      if (no == limit) return HUGE_VALL;
      const long double next = within(no + step);
      if (holds(next)) {
        yes = next;
        break;
      }
      no = next;
    }
  }
  for (;;) {
    const long double middle = no + (yes - no) / 2;
    if (middle == yes || middle == no) return yes;
    (holds(middle) ? yes : no) = middle;
  }
}

}  // namespace ninefold
