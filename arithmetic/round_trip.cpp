/*
 * Takes a value through its written text, for roundTrip's unclear cases; the length replaces a
 * NUL.
 */
#include "arithmetic/round_trip.h"

#include "arithmetic/number_text.h"

namespace ninefold {

double roundTripByText(long double value) {
  char text[maxNumberTextLength];
  const std::size_t length = formatNumber(value, '.', text);
  return roundToDouble(parseNumber(std::string_view(text, length)));
}

}  // namespace ninefold
