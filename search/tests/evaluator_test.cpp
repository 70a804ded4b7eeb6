#include "search/evaluator.h"

#include <gtest/gtest.h>

#include <string>

#include "search/x87_precision.h"

namespace ninefold {
namespace {

struct Example {
  const char* expression;
  const char* value;
};

// Each case shows one rule of the fold order or of the number text.
const Example examples[] = {
    // The multiplication first (72), then the additions from the left.
    {"1+2+3+4+5+6+7+8*9", "100"},
    // 4*2 folds before the division: 8/8, not 8/4*2.
    {"8/4*2+1+3+5+6+7+9", "32"},
    // Negative intermediate results are written and read back.
    {"9-8-7-6-5-4-3-2-1", "-27"},
    // 1/6 is carried as 0.166666666666667 through the additions.
    {"1/3*2+4+5+6+7+8+9", "39.1666666666667"},
    // Every quotient rounded to 15 digits before the next division; the
    // exact value would be 2.75573192239859E-6.
    {"1/2/3/4/5/6/7/8/9", "2.7557319223986E-6"},
    // Subtraction before addition agrees with working from the left here.
    {"1+2-3+4-5+6-7+8-9", "-3"},
    {"9*8*7*6*5*4*3*2*1", "362880"},
    {"1-9*8*7*6*5*4*3*2", "-362879"},
};

TEST(Evaluator, EvaluatesExamplesInThePassOrder) {
  for (const Example& example : examples) {
    EXPECT_EQ(evaluateExpression(example.expression), example.value) << example.expression;
  }
}

TEST(Evaluator, UsesTheDecimalSeparatorForEveryIntermediateText) {
  EXPECT_EQ(evaluateExpression("1/3*2+4+5+6+7+8+9", ','), "39,1666666666667");
  EXPECT_EQ(evaluateExpression("1/2/3/4/5/6/7/8/9", ','), "2,7557319223986E-6");
  EXPECT_EQ(evaluateExpression("1+2+3+4+5+6+7+8*9", ','), "100");
}

TEST(Evaluator, LeavesTheResultInSlotOneAndEmptiesTheRest) {
  Evaluator evaluator;
  evaluator.loadExpression("1/3*2+4+5+6+7+8+9");
  evaluator.evaluateSlots();
  EXPECT_EQ(evaluator.exprSlots[1].view(), "39.1666666666667");
  for (int k = 2; k <= Evaluator::slotCount; ++k) {
    EXPECT_TRUE(evaluator.exprSlots[k].empty()) << "slot " << k;
  }
  EXPECT_EQ(evaluator.passMark, 0);  // the last scan of the last pass found no sign
}

TEST(Evaluator, GivesTheSameTextWhateverWasEvaluatedBefore) {
  Evaluator evaluator;
  for (int round = 0; round < 2; ++round) {
    for (const Example& example : examples) {
      evaluator.loadExpression(example.expression);
      evaluator.evaluateSlots();
      EXPECT_EQ(evaluator.result(), example.value) << example.expression;
    }
  }
}

// Some results depend on each operation being one rounding to the 64-bit
// significand: with the x87 at 53 bits (as Windows starts threads unless
// told otherwise) their last digit comes out differently.
TEST(Evaluator, NeedsTheExtendedPrecisionItRunsWith) {
  const Example sensitive[] = {
      {"4+1/2/8+3+7/9-5/6", "7.00694444444445"},
      {"1*7*2*4+8/6/9-5-3", "48.1481481481481"},
      {"6+5-2/8*7*9+4-3*1", "11.9960317460317"},
  };
  ASSERT_EQ(x87PrecisionBits(), 64);
  for (const Example& example : sensitive) {
    EXPECT_EQ(evaluateExpression(example.expression), example.value) << example.expression;
  }

  setX87PrecisionBits(53);
  const std::string atDoublePrecision = evaluateExpression(sensitive[0].expression);
  ensureExtendedPrecision();
  EXPECT_NE(atDoublePrecision, sensitive[0].value);
}

}  // namespace
}  // namespace ninefold
