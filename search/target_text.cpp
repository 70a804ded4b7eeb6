#include "search/target_text.h"

#include <cmath>
#include <stdexcept>

#include "search/number_text.h"
#include "search/quoted_text.h"

namespace ninefold {
namespace {

// The value nearest to `outside` whose text is `target`, found by halving
// the distance from `inside`, whose text is `target`, to `outside`, whose
// text is not.
long double edgeOf(std::string_view target, char separator, long double inside,
                   long double outside) {
  for (;;) {
    const long double middle = inside + (outside - inside) / 2;
    if (middle == inside || middle == outside) return inside;
    (formatNumber(middle, separator) == target ? inside : outside) = middle;
  }
}

// A value beyond the text's edge on the side of `direction` (+1 or -1).
long double pastEdge(std::string_view target, char separator, long double value, int direction) {
  long double step = std::fabs(value) * 1e-15L;
  long double beyond = value + direction * step;
  while (formatNumber(beyond, separator) == target) {
    step *= 2;
    beyond = value + direction * step;
  }
  return beyond;
}

}  // namespace

std::optional<std::string> targetFault(std::string_view target, char decimalSeparator) {
  if (target.empty()) return std::string("no result text is empty");
  long double value;
  try {
    value = parseNumber(target, decimalSeparator);
  } catch (const std::invalid_argument&) {
    return std::string("it is not a number");
  }
  const std::string written = formatNumber(value, decimalSeparator);
  if (written != target) {
    return "it is not a number text; a result of its value is written " + quotedText(written);
  }
  return std::nullopt;
}

TextInterval valuesWrittenAs(std::string_view target, char decimalSeparator) {
  const long double value = parseNumber(target, decimalSeparator);
  if (value == 0) return {0.0L, 0.0L};
  const long double below = pastEdge(target, decimalSeparator, value, -1);
  const long double above = pastEdge(target, decimalSeparator, value, +1);
  return {edgeOf(target, decimalSeparator, value, below),
          edgeOf(target, decimalSeparator, value, above)};
}

}  // namespace ninefold
