#include "solver/target_text.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "arithmetic/number_text.h"
#include "arithmetic/quoted_text.h"

namespace ninefold {
namespace {

// The value nearest to `outside` whose text is `target`, found by halving
// the distance from `inside`, whose text is `target`, to `outside`, whose
// text is not. Both have the same sign, or `outside` is zero, so the
// distance never overflows.
long double edgeBetween(std::string_view target, char separator, long double inside,
                        long double outside) {
  for (;;) {
    const long double middle = inside + (outside - inside) / 2;
    if (middle == inside || middle == outside) return inside;
    (formatNumber(middle, separator) == target ? inside : outside) = middle;
  }
}

// The last value on the side of `direction` (+1 or -1) of `value`, a
// nonzero finite value whose text is `target`, that is still written so.
// The steps outwards start from the spacing of the values at `value`, which
// is never zero (at the smallest subnormals it is the smallest positive
// value), and double until the text changes or the finite values end.
long double edgeOf(std::string_view target, char separator, long double value, int direction) {
  const long double limit = direction * std::numeric_limits<long double>::max();
  long double step = std::fabs(std::nextafter(value, limit) - value);
  if (step == 0) return value;  // `value` is the limit itself
  for (;;) {
    long double beyond = value + direction * step;
    if (std::isinf(beyond)) beyond = limit;
    if (formatNumber(beyond, separator) != target) {
      return edgeBetween(target, separator, value, beyond);
    }
    if (beyond == limit) return limit;
    step *= 2;
  }
}

// The values around `value`, which is written `text`.
TextInterval valuesAround(long double value, std::string_view text, char separator) {
  if (value == 0) return {0.0L, 0.0L};
  return {edgeOf(text, separator, value, -1), edgeOf(text, separator, value, +1)};
}

}  // namespace

TargetReading readTarget(std::string_view target, char decimalSeparator) {
  if (target.empty()) return {std::nullopt, "no result text is empty"};
  long double value;
  try {
    value = parseNumber(target, decimalSeparator);
  } catch (const std::invalid_argument&) {
    return {std::nullopt, "it is not a number"};
  }
  const std::string written = formatNumber(value, decimalSeparator);
  if (written != target) {
    return {std::nullopt,
            "it is not a number text; a result of its value is written " + quotedText(written)};
  }
  return {valuesAround(value, target, decimalSeparator), {}};
}

TextInterval valuesWrittenAs(std::string_view numberText, char decimalSeparator) {
  return valuesAround(parseNumber(numberText, decimalSeparator), numberText, decimalSeparator);
}

}  // namespace ninefold
