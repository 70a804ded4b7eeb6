// The target text and the prefix as ninefold-solve takes them, under
// arbitrary bytes. The first byte picks the decimal separator ('.' or ','),
// the second how many of the following bytes are the prefix; the rest is
// the target.
//  - A target is refused, with a reason, or is a number text; then the
//    values written as it run from low to high: both ends are written as
//    the target, the values just outside them are not. This ends for every
//    text, the smallest subnormals and the largest finite values included.
//  - A prefix is refused with a reason, or some expression begins with it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "arithmetic/expression_check.h"
#include "arithmetic/number_text.h"
#include "arithmetic/x87_precision.h"
#include "fuzz/fuzz_input.h"
#include "solver/target_text.h"

namespace {

using namespace ninefold;

void check(bool holds, const char* what) { fuzz::checkProperty("target text", holds, what); }

void checkTarget(std::string_view target, char separator) {
  const TargetReading reading = readTarget(target, separator);
  if (!reading.values) {
    check(!reading.fault.empty(), "a refusal without a reason");
    return;
  }
  const TextInterval values = *reading.values;
  check(values.low <= values.high, "an interval that runs backwards");
  check(formatNumber(values.low, separator) == target, "the low end is not written as the target");
  check(formatNumber(values.high, separator) == target,
        "the high end is not written as the target");
  constexpr long double infinity = std::numeric_limits<long double>::infinity();
  check(formatNumber(std::nextafter(values.low, -infinity), separator) != target,
        "the value below the interval is written as the target");
  check(formatNumber(std::nextafter(values.high, infinity), separator) != target,
        "the value above the interval is written as the target");
}

bool holdsDigit(const std::string& expression, char digit) {
  for (std::size_t i = 0; i < expression.size(); i += 2) {
    if (expression[i] == digit) return true;
  }
  return false;
}

// A prefix is refused, or the expressions it begins are there: it can be
// completed to a well-formed expression (the unused digits in order, after
// '+' signs).
void checkPrefix(std::string_view prefix) {
  if (const auto fault = prefixFault(prefix)) {
    check(!fault->empty(), "a refusal without a reason");
    return;
  }
  std::string expression(prefix);
  while (expression.size() < expressionLength) {
    if (expression.size() % 2 == 1) {
      expression.push_back('+');
      continue;
    }
    char digit = '1';
    while (holdsDigit(expression, digit)) ++digit;
    expression.push_back(digit);
  }
  check(isExpression(expression), "a prefix that no expression begins with");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ensureExtendedPrecision();
  fuzz::FuzzInput input(data, size);
  const char separator = input.byte() % 2 ? ',' : '.';
  checkPrefix(input.bytes(input.byte() % 24));
  checkTarget(input.rest(), separator);
  return 0;
}
