#include "arithmetic/decimal_separator.h"

#include <gtest/gtest.h>

#include "arithmetic/number_text.h"

namespace ninefold {
namespace {

TEST(DecimalSeparator, AcceptsBytesThatNumberTextsDoNotUse) {
  for (const char* separator : {".", ",", "'", "/", "*", "\xb7", "\xff"}) {
    EXPECT_EQ(decimalSeparatorFault(separator), std::nullopt) << separator;
    EXPECT_TRUE(isUsableDecimalSeparator(separator[0])) << separator;
  }
}

// Each refused byte would break a round trip: the text written with it would
// read back as something else or not at all, or would not show.
TEST(DecimalSeparator, RefusesBytesThatNumberTextsUseOrThatDoNotShow) {
  struct Case {
    std::string_view separator;
    const char* fault;
  };
  const Case cases[] = {
      {"", "the decimal separator must be one byte, not the empty text"},
      {",,", "the decimal separator must be one byte, not 2 bytes"},
      {"\xd9\xab", "the decimal separator must be one byte, not 2 bytes"},
      {"0", "the digit '0' cannot be the decimal separator: it would read as a digit"},
      {"7", "the digit '7' cannot be the decimal separator: it would read as a digit"},
      {"+", "'+' cannot be the decimal separator: number texts use it as a sign"},
      {"-", "'-' cannot be the decimal separator: number texts use it as a sign"},
      {"E", "'E' cannot be the decimal separator: number texts use it for the exponent"},
      {"e", "'e' cannot be the decimal separator: number texts use it for the exponent"},
      {" ",
       "a space cannot be the decimal separator: number texts are read with the spaces around them "
       "skipped"},
      {std::string_view("\0", 1),
       "the control byte 0x00 cannot be the decimal separator: it does not show as a character"},
      {"\n",
       "the control byte 0x0A cannot be the decimal separator: it does not show as a character"},
      {"\x1f",
       "the control byte 0x1F cannot be the decimal separator: it does not show as a character"},
      {"\x7f",
       "the control byte 0x7F cannot be the decimal separator: it does not show as a character"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decimalSeparatorFault(c.separator), c.fault) << c.fault;
    if (c.separator.size() == 1) {
      EXPECT_FALSE(isUsableDecimalSeparator(c.separator[0])) << c.fault;
    }
  }
}

// What the refusals protect: with any accepted byte, a text with a fraction
// and a negative exponent reads back as the value it was written for.
TEST(DecimalSeparator, EveryAcceptedByteKeepsTheRoundTrip) {
  const long double values[] = {-2.48015873015874E-5L, 0.5L, -27.25L, 123456.5L};
  for (int byte = 0; byte < 256; ++byte) {
    const char separator = static_cast<char>(byte);
    if (!isUsableDecimalSeparator(separator)) continue;
    for (long double value : values) {
      const std::string text = formatNumber(value, separator);
      EXPECT_EQ(formatNumber(parseNumber(text, separator), separator), text) << byte;
    }
  }
}

}  // namespace
}  // namespace ninefold
