#include "solver/whole_number.h"

#include <string>

#include "arithmetic/number_text.h"

namespace ninefold {

std::optional<std::int64_t> wholeNumberWritten(long double value) {
  constexpr long double scientificFrom =
      1e15L;  // and every whole number below shows all its digits
  constexpr long double reachHoldsBelow = 1e6L;
  const long double magnitude = value < 0 ? -value : value;
  if (!(magnitude < scientificFrom)) return std::nullopt;
  const long double whole = nearestWhole(value);
  if (whole == value) return static_cast<std::int64_t>(whole);
  const long double off = value - whole;
  if (magnitude < reachHoldsBelow && !(off < wholeTextReach && off > -wholeTextReach)) {
    return std::nullopt;
  }
  // Near a whole number, or too large for the shortcut: the text decides.
  const std::string text = formatNumber(value, '.');
  if (text.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

}  // namespace ninefold
