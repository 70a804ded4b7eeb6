/*
 * Checks how a text becomes a sign, digits and an exponent, which texts are refused, and what
 * value the stored parts give back, both exactly and rounded to long double.
 */
#include "arithmetic/written_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ninefold {
namespace {

TEST(WrittenNumber, ReadsDecimalNumbersAsPeopleWriteThem) {
  struct Case {
    const char* text;
    bool negative;
    const char* digits;
    std::int64_t exponent;
  };
  // The exponent belongs to 0.digits, not to the text as written: "+2e3" is 0.2 × 10^4, so it is
  // stored as "2" with 4.
  const Case cases[] = {
      {"3.14159265358979323846264338327950288", false, "314159265358979323846264338327950288", 1},
      {"-0.5", true, "5", 0},
      {"+2e3", false, "2", 4},
      {"1.5E-7", false, "15", -6},
      {".5", false, "5", 0},
      {"5.", false, "5", 1},
      {"00100.00", false, "1", 3},
      {"-0", false, "", 0},
      {"0e99999999999999999999", false, "", 0},
      {"1E+5000", false, "1", 5001},
  };
  for (const Case& c : cases) {
    const std::optional<WrittenNumber> number = readWrittenNumber(c.text, '.');
    // The lines below dereference the number, so a refusal has to end the test here.
    ASSERT_TRUE(number) << c.text;
    EXPECT_EQ(number->negative, c.negative) << c.text;
    EXPECT_EQ(number->digits.digits, c.digits) << c.text;
    EXPECT_EQ(number->digits.exponent, c.exponent) << c.text;
  }
  EXPECT_TRUE(readWrittenNumber("1,5", ','));
}

TEST(WrittenNumber, RefusesWhatIsNoDecimalNumber) {
  for (const char* text : {"", "pi", "1e", "1e+", "0x10", "inf", "nan", "-", ".", "1.2.3", " 1",
                           "1 ", "1,5", "--1", "1e5.5", "١"}) {
    EXPECT_FALSE(readWrittenNumber(text, '.')) << text;
  }
  EXPECT_FALSE(readWrittenNumber("1.5", ','));
}

TEST(WrittenNumber, IsExactAndKnowsItsNearestExtendedValue) {
  const WrittenNumber tenth = *readWrittenNumber("0.1", '.');
  EXPECT_EQ(tenth.extended(), 0.1L);
  // A tenth has no finite binary form; 0.1L lies just above it, hence 1 and not 0.
  EXPECT_EQ(compare(ExactNumber::of(0.1L), tenth.exact()), 1) << "0.1 is not 0.1L";
  EXPECT_EQ(compare(readWrittenNumber("2e3", '.')->exact(), ExactNumber::of(2000.0L)), 0);
  // Past the range the sign is kept on the infinity.
  EXPECT_EQ(readWrittenNumber("-1e99999", '.')->extended(), -HUGE_VALL);
  EXPECT_EQ(readWrittenNumber("1e-99999", '.')->extended(), 0.0L);
  EXPECT_EQ(readWrittenNumber("0", '.')->exact().sign(), 0);
}

}  // namespace
}  // namespace ninefold
