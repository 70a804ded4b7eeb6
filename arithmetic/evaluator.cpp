#include "arithmetic/evaluator.h"

#include <algorithm>


namespace ninefold {
namespace {

struct Pass {
  char sign;
  std::int32_t mark;
};

// The order of the passes is the program's arithmetic: multiplication binds
// tighter than division, and subtraction is folded before addition.
constexpr std::array<Pass, 4> passes{{{'*', 2}, {'/', 3}, {'-', 4}, {'+', 5}}};

long double combine(double left, double right, char sign) {
  const long double l = left;
  const long double r = right;
  switch (sign) {
    case '*': return l * r;
    case '/': return l / r;
    case '-': return l - r;
    default: return l + r;
  }
}

}  // namespace

void Evaluator::loadExpression(std::string_view expression) {
  for (int k = 1; k <= slotCount; ++k) {
    if (static_cast<std::size_t>(k) <= expression.size()) {
      exprSlots[k].assign(expression[k - 1]);
    } else {
      exprSlots[k].clear();
    }
  }
  filledSlots_ = std::min(static_cast<int>(expression.size()), slotCount);
}

void Evaluator::evaluateSlots() {
  for (const Pass& pass : passes) runPass(pass.sign, pass.mark);
}

// Each scan looks for the first slot holding the pass's sign. Slots before
// the last fold cannot hold it (the fold was at the first one), so a scan
// may start there; and past the filled slots there are only empty ones.
void Evaluator::runPass(char sign, std::int32_t mark) {
  int scanFrom = 2;  // a sign never stands in slot 1
  do {
    passMark = 0;
    for (int k = scanFrom; k < filledSlots_; ++k) {
      if (exprSlots[k].holds(sign)) {
        foldAt(k, sign);
        passMark = mark;
        scanFrom = k;
        break;
      }
    }
  } while (passMark == mark);
}

void Evaluator::foldAt(int k, char sign) {
  leftValue = exprSlots[k - 1].operand(decimalSeparator_);
  rightValue = exprSlots[k + 1].operand(decimalSeparator_);
  exprSlots[k - 1].assignNumber(combine(leftValue, rightValue, sign), decimalSeparator_);

  // Close the gap: everything right of the folded operand moves two slots
  // left (the empty slots beyond the filled ones need no moving).
  for (int j = k; j + 2 <= filledSlots_; ++j) exprSlots[j] = exprSlots[j + 2];
  exprSlots[filledSlots_ - 1].clear();
  exprSlots[filledSlots_].clear();
  filledSlots_ -= 2;
}

std::string evaluateExpression(std::string_view expression, char decimalSeparator) {
  Evaluator evaluator;
  evaluator.setDecimalSeparator(decimalSeparator);
  evaluator.loadExpression(expression);
  evaluator.evaluateSlots();
  return std::string(evaluator.result());
}

}  // namespace ninefold
