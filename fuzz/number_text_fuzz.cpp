// The number text under arbitrary input. The first byte picks the decimal
// separator ('.' or ',').
//  - Any bytes, read as a text: parseNumber gives a value or refuses it
//    with std::invalid_argument, nothing else. A value it gives is written
//    back as a text that reads back to a value with that same text.
//  - Ten bytes, read as an extended value (any bit pattern): its text, when
//    it is a number, reads back to a value with the same text, and the
//    round trip without text (roundTrip) gives exactly what the texts give.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "arithmetic/number_text.h"
#include "arithmetic/round_trip.h"
#include "arithmetic/x87_precision.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace ninefold;

void check(bool holds, const char* what) { fuzz::checkProperty("number text", holds, what); }

// Whether formatNumber wrote a number, not "INF", "-INF" or "NAN" (which it
// writes for infinities, NaNs and the bit patterns the x87 refuses).
bool isNumberText(const std::string& text) { return text.find_first_of("IN") == std::string::npos; }

// formatNumber's text of `value` reads back to a value written the same
// way; false when there is no number text.
bool expectStableText(long double value, char separator) {
  const std::string text = formatNumber(value, separator);
  if (!isNumberText(text)) return false;
  const long double readBack = parseNumber(text, separator);
  check(formatNumber(readBack, separator) == text, "a text does not read back to itself");
  return true;
}

void checkText(std::string_view text, char separator) {
  long double value;
  try {
    value = parseNumber(text, separator);
  } catch (const std::invalid_argument&) {
    return;
  }
  expectStableText(value, separator);
}

void checkBits(std::string_view bits, char separator) {
  if (bits.size() < 10) return;
  long double value = 0;
  std::memcpy(&value, bits.data(), 10);
  if (!expectStableText(value, separator)) return;
  const double byText = roundTripByText(value);
  const double fast = roundTrip(value);
  check(std::bit_cast<std::uint64_t>(byText) == std::bit_cast<std::uint64_t>(fast),
        "roundTrip differs from the texts");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ensureExtendedPrecision();
  fuzz::FuzzInput input(data, size);
  const char separator = input.byte() % 2 ? ',' : '.';
  checkBits(input.rest().substr(0, 10), separator);
  checkText(input.rest(), separator);
  return 0;
}
