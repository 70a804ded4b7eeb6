// The number text under arbitrary input. The first byte picks the decimal
// separator ('.' or ',').
//  - Any bytes, read as a text: parseNumber gives a value or refuses it
//    with std::invalid_argument, nothing else. A value it gives is written
//    back as a text that reads back to a value with that same text.
//  - Ten bytes, read as an extended value (any bit pattern): its text, when
//    it is a number, reads back to a value with the same text, and the
//    round trip without text (roundTrip) gives exactly what the texts give;
//    its exact digits, and those of the text, read back as written numbers
//    (ninefold-solve --nearest) are the same numbers.
//  - Any bytes, read as a written number: nothing, or digits without
//    leading or trailing zeros whose exact number has just those digits.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "arithmetic/exact_number.h"
#include "arithmetic/number_text.h"
#include "arithmetic/round_trip.h"
#include "arithmetic/written_number.h"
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

// A written number's digits, to their last one, are those of its exact value.
void checkWritten(std::string_view text, char separator) {
  const std::optional<WrittenNumber> number = readWrittenNumber(text, separator);
  if (!number) return;
  const std::string& digits = number->digits.digits;
  check(digits.empty() || (digits.front() != '0' && digits.back() != '0'),
        "a written number keeps leading or trailing zeros");
  if (number->digits.exponent > 2000 || number->digits.exponent < -2000) return;  // slow, not new
  const ExactNumber::Digits exact = number->exact().digits();
  check(exact.digits == digits && (digits.empty() || exact.exponent == number->digits.exponent),
        "a written number's exact value has other digits");
}

void checkBits(std::string_view bits, char separator) {
  if (bits.size() < 10) return;
  long double value = 0;
  std::memcpy(&value, bits.data(), 10);
  if (!expectStableText(value, separator)) return;
  const ExactNumber exact = ExactNumber::of(value);
  const ExactNumber::Digits digits = exact.digits();
  const std::string written = (value < 0 ? "-0" : "0") + std::string(1, separator) + digits.digits +
                              "E" + std::to_string(digits.exponent);
  const std::optional<WrittenNumber> readBack = readWrittenNumber(written, separator);
  check(readBack && compare(readBack->exact(), exact) == 0,
        "an extended value written out in full reads back as another number");
  check(readBack && readBack->extended() == value,
        "an extended value written out reads back wrong");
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
  checkWritten(input.rest(), separator);
  return 0;
}
