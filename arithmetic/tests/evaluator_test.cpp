#include "arithmetic/evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/number_text.h"
#include "arithmetic/x87_precision.h"
#include "test_support/naive_evaluator.h"
#include "test_support/random_expression.h"

namespace ninefold {
namespace {

struct Example {
  const char* expression;
  const char* value;
  const char* rule;  // what the evaluator must do for this text to come out
};

// Each row pins one rule of the arithmetic: the program that breaks the rule
// writes another text for it. The rows past the first five were found by
// breaking each rule on purpose and searching random expressions for the
// ones whose text changes.
const Example examples[] = {
    {"1+2+3+4+5+6+7+8*9", "100", "multiplication folds first (72), then the additions"},
    {"8/4*2+1+3+5+6+7+9", "32",
     "all multiplications fold before any division: 8/(4*2), not (8/4)*2"},
    {"9-8-7-6-5-4-3-2-1", "-27", "negative intermediate results are written and read back"},
    {"1/3*2+4+5+6+7+8+9", "39.1666666666667", "1/6 is carried as its 15-digit text"},
    {"1/2/3/4/5/6/7/8/9", "2.7557319223986E-6",
     "every intermediate result goes through its number text (the exact value is "
     "2.75573192239859E-6)"},
    {"4/3+9-6-8+2+5+1-7", "-2.66666666666667",
     "all subtractions fold before any addition (from the left it is -2.6666666666667)"},
    {"3-8/7/6/2-9+1+4+5", "3.90476190476191",
     "the cut to 15 digits rounds up when the 16th digit is 5, even before zeros"},
    {"1-9/2/8-7/6/5/4/3", "0.418055555555556",
     "the value is first rounded to 18 digits to nearest, not truncated"},
    {"8+1+2*9-3/5/6-4*7", "-1.1", "a round-up out of the first digit raises the exponent"},
    {"3/4*1/7/2/9/6/5/8", "2.48015873015873E-5", "fixed notation starts at 0.0001 (E = -3)"},
    {"3+7-2+1-6/5/4/8-9", "-0.0374999999999996",
     "operands are rounded to doubles, not kept in extended precision"},
    {"4*8-1+6+5*2+3/7/9", "47.047619047619",
     "each operation is one extended-precision rounding, not a double one"},
    {"1*7*2*4+8/6/9-5-3", "48.1481481481481",
     "operands are doubles, each operation one extended-precision rounding"},
    {"6+5-2/8*7*9+4-3*1", "11.9960317460317",
     "operands are doubles, each operation one extended-precision rounding"},
    {"4+1/2/8+3+7/9-5/6", "7.00694444444445", "each operation one extended-precision rounding"},
    {"1+2-3+4-5+6-7+8-9", "-3", "subtraction before addition: here as from the left"},
    {"9*8*7*6*5*4*3*2*1", "362880", "the largest value"},
    {"1-9*8*7*6*5*4*3*2", "-362879", "the smallest value"},
};

std::string evaluated(const Example& example) { return evaluateExpression(example.expression); }

TEST(Evaluator, FollowsEachRuleOfTheArithmetic) {
  ASSERT_EQ(x87PrecisionBits(), 64) << "the x87 must round to 64 bits";
  for (const Example& example : examples) {
    EXPECT_EQ(evaluated(example), example.value) << example.expression << ": " << example.rule;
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

// An operand is its text read to the nearest extended value, then rounded
// to a double: twice rounded. For a few texts that is not the double
// nearest to the text. No drawn expression meets one, so the slots are
// filled by hand: 56851.4934696327 - 56851 + 42.
TEST(Evaluator, ReadsEachOperandToExtendedPrecisionThenRoundsItToADouble) {
  Evaluator evaluator;
  evaluator.loadExpression("1-2+3*1*1*1*1*1*1");
  evaluator.exprSlots[1].assignNumber(parseNumber("56851.4934696327"), '.');
  evaluator.exprSlots[3].assignNumber(56851, '.');
  evaluator.exprSlots[5].assignNumber(42, '.');
  ASSERT_EQ(evaluator.exprSlots[1].view(), "56851.4934696327");
  evaluator.evaluateSlots();
  EXPECT_EQ(evaluator.result(), "42.4934696326964")
      << "an operand must be read to extended precision, then rounded to a double "
         "(read straight to the nearest double it gives 42.4934696327036)";
}

#ifndef _WIN32
// The same fold written the plain way over the C runtime's conversions,
// which glibc makes exactly: a second opinion on random expressions, whose
// folds meet every kind of result text (the slots keep their results and
// write a text only when asked; the plain fold writes every one).
TEST(Evaluator, AgreesWithThePlainFoldOverTheCRuntime) {
  std::mt19937 random(2026);
  Evaluator evaluator;
  for (int n = 0; n < 100000; ++n) {
    const std::string expression = randomExpression(random);
    evaluator.loadExpression(expression);
    evaluator.evaluateSlots();
    ASSERT_EQ(evaluator.result(), naiveEvaluate(expression)) << expression;
  }
}
#endif

// Told fold by fold, an evaluation is the same evaluation: eight folds, the
// passes in their order, each fold's text that of its result and the
// operand of a later one, the last one's the result.
TEST(Evaluator, TellsEveryFoldInItsOwnOrder) {
  std::mt19937 random(17);
  Evaluator evaluator;
  const std::string passOrder = "*/-+";
  for (int n = 0; n < 20000; ++n) {
    const std::string expression = randomExpression(random);
    evaluator.loadExpression(expression);
    evaluator.evaluateSlots();
    const std::string plain(evaluator.result());
    std::vector<FoldStep> steps;
    evaluator.loadExpression(expression);
    evaluator.evaluateSlots([&](const FoldStep& step) { steps.push_back(step); });
    ASSERT_EQ(steps.size(), 8u) << expression;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const FoldStep& step = steps[i];
      ASSERT_EQ(step.text, formatNumber(step.result)) << expression;
      if (i > 0) {
        ASSERT_LE(passOrder.find(steps[i - 1].sign), passOrder.find(step.sign)) << expression;
      }
    }
    ASSERT_EQ(steps.back().text, plain) << expression;
    ASSERT_EQ(evaluator.result(), plain) << expression;
    ASSERT_EQ(evaluator.resultValue(), steps.back().result) << expression;
  }
  evaluator.loadExpression("8/4*2+1+3+5+6+7+9");
  std::vector<FoldStep> steps;
  evaluator.evaluateSlots([&](const FoldStep& step) { steps.push_back(step); });
  EXPECT_EQ(steps[0].left + steps[0].sign + steps[0].right + "=" + steps[0].text, "4*2=8");
  EXPECT_EQ(steps[1].left + steps[1].sign + steps[1].right + "=" + steps[1].text, "8/8=1");
}

// With the x87 at 53 bits (as Windows starts threads unless told otherwise)
// each operation is rounded like a double one.
TEST(Evaluator, NeedsTheExtendedPrecisionItRunsWith) {
  const Example& sensitive = examples[11];  // 4*8-1+6+5*2+3/7/9
  setX87PrecisionBits(53);
  const std::string atDoublePrecision = evaluated(sensitive);
  ensureExtendedPrecision();
  EXPECT_NE(atDoublePrecision, sensitive.value) << sensitive.expression;
}

}  // namespace
}  // namespace ninefold
