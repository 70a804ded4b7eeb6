/*
 * Holds expressionFault and prefixFault to the exact wording of their messages, and to nullopt for
 * a text they accept. The tables together show the form of an expression: 17 characters, digits 1
 * to 9 without repeats at the odd positions, signs between them. The prefix tests apply the same
 * positions to a text that may stop early, where being too short is no fault.
 */
#include "arithmetic/expression_check.h"

#include <gtest/gtest.h>

namespace ninefold {
namespace {

TEST(ExpressionFault, AcceptsWellFormedExpressions) {
  EXPECT_EQ(expressionFault("1+2+3+4+5+6+7+8*9"), std::nullopt);
  EXPECT_EQ(expressionFault("9/8-7*6+5/4-3*2+1"), std::nullopt);
}

TEST(ExpressionFault, NamesWhatIsWrong) {
  struct Case {
    // A view keeps the NUL byte that one case carries, where a plain pointer would end the text.
    // That case's literal is split in two because \0 directly before a 2 would read as one octal
    // escape.
    std::string_view text;
    const char* fault;
  };
  // A wrong length is reported before the characters are judged, and positions count from 1.
  const Case cases[] = {
      {"", "expected 17 characters, got 0"},
      {"1+2+3+4+5+6+7+8*9+", "expected 17 characters, got 18"},
      // A blank at either end, which the length alone would hide.
      {"1+2+3+4+5+6+7+8*9 ", "expected 17 characters, got 18, the last a space"},
      {"1+2+3+4+5+6+7+8*9\t", "expected 17 characters, got 18, the last a tab"},
      {"  1+2+3+4+5+6+7+8*9", "expected 17 characters, got 19, the first a space"},
      {" ", "expected 17 characters, got 1, the last a space"},
      {"1+2+3+4+5+6+7+8x9", "position 16 holds 'x' where a sign (+ - / *) belongs"},
      {"0+2+3+4+5+6+7+8*9", "position 1 holds '0' where a digit 1 to 9 belongs"},
      {"1+2+3+4+5+6+7+8*1", "digit 1 is used twice"},
      {"1 2+3+4+5+6+7+8*9", "position 2 holds ' ' where a sign (+ - / *) belongs"},
      // Bytes that would not show as themselves are escaped.
      {std::string_view("1\0"
                        "2+3+4+5+6+7+8*9",
                        17),
       "position 2 holds '\\x00' where a sign (+ - / *) belongs"},
      {"1+2+3+4+5+6+7+8\r9", "position 16 holds '\\r' where a sign (+ - / *) belongs"},
      {"\xff+2+3+4+5+6+7+8*9", "position 1 holds '\\xff' where a digit 1 to 9 belongs"},
      {"'+2+3+4+5+6+7+8*9", "position 1 holds '\\'' where a digit 1 to 9 belongs"},
  };
  for (const Case& c : cases) EXPECT_EQ(expressionFault(c.text), c.fault) << c.fault;
}

TEST(ExpressionFault, NamesTheLengthOfALineTooLongToKeep) {
  // The count does not fit in 32 bits; cut to them it would read 705032704.
  EXPECT_EQ(expressionLengthFault(5'000'000'000), "expected 17 characters, got 5000000000");
  EXPECT_EQ(expressionFault("1+2+3+4+5+6+7+8*9+1"), expressionLengthFault(19));
}

TEST(PrefixFault, AcceptsEveryBeginningOfAnExpression) {
  const std::string_view expression = "9/8-7*6+5/4-3*2+1";
  // The bound is inclusive, so the empty text and the whole expression are tried as well.
  for (std::size_t length = 0; length <= expression.size(); ++length) {
    EXPECT_EQ(prefixFault(expression.substr(0, length)), std::nullopt) << length;
  }
}

TEST(PrefixFault, NamesWhatNoExpressionCanBeginWith) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"9*9", "digit 9 is used twice"},
      {"9**", "position 3 holds '*' where a digit 1 to 9 belongs"},
      {"+9", "position 1 holds '+' where a digit 1 to 9 belongs"},
      {"98", "position 2 holds '8' where a sign (+ - / *) belongs"},
      {"9x", "position 2 holds 'x' where a sign (+ - / *) belongs"},
      {"0", "position 1 holds '0' where a digit 1 to 9 belongs"},
      {"1+2+3+4+5+6+7+8*9+", "an expression has 17 characters, this has 18"},
  };
  for (const Case& c : cases) EXPECT_EQ(prefixFault(c.text), c.fault) << c.text;
}

}  // namespace
}  // namespace ninefold
