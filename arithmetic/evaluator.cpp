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

// The pass that folds each byte, or -1 for the bytes that are no sign.
constexpr auto passOfSign = [] {
  std::array<int, 256> pass{};
  pass.fill(-1);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    pass[static_cast<unsigned char>(passes[i].sign)] = static_cast<int>(i);
  }
  return pass;
}();

template <char sign>
long double combine(double left, double right) {
  const long double l = left;
  const long double r = right;
  if constexpr (sign == '*') return l * r;
  if constexpr (sign == '/') return l / r;
  if constexpr (sign == '-') return l - r;
  if constexpr (sign == '+') return l + r;
}

}  // namespace

void Evaluator::loadExpression(std::string_view expression) {
  const int filled = std::min(static_cast<int>(expression.size()), slotCount);
  for (SignSlots& slots : signSlots_) slots.count = 0;
  for (int k = 1; k <= slotCount; ++k) {
    if (k > filled) {
      exprSlots[k].clear();
      continue;
    }
    const char c = expression[static_cast<std::size_t>(k - 1)];
    exprSlots[k].assign(c);
    const int pass = passOfSign[static_cast<unsigned char>(c)];
    if (pass >= 0 && k > 1) {
      SignSlots& slots = signSlots_[static_cast<std::size_t>(pass)];
      slots.at[static_cast<std::size_t>(slots.count++)] = static_cast<std::uint8_t>(k);
    }
  }
  for (int k = 0; k <= slotCount; ++k) {
    next_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
    previous_[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>(k);
  }
}

// Each pass a function of its own, so that every fold knows its operation.
// Without anyone to tell, the folds tell nothing and cost nothing for it.
void Evaluator::evaluateSlots() {
  constexpr auto noOne = [](int, int, int) {};
  runPass<0>(noOne);
  runPass<1>(noOne);
  runPass<2>(noOne);
  runPass<3>(noOne);
}

void Evaluator::evaluateSlots(const std::function<void(const FoldStep&)>& onFold) {
  // Told before the fold (the operands' texts) and after it (its result).
  FoldStep step{};
  const auto tell = [&](int left, int k, int right) {
    if (right != 0) {
      step = {exprSlots[k].view()[0],
              std::string(exprSlots[left].view()),
              std::string(exprSlots[right].view()),
              0,
              {}};
    } else {
      step.result = exprSlots[left].value();
      step.text = std::string(exprSlots[left].view());
      onFold(step);
    }
  };
  runPass<0>(tell);
  runPass<1>(tell);
  runPass<2>(tell);
  runPass<3>(tell);
}

// Each scan of a pass finds the first slot that still holds the pass's
// sign. Folds take away only their sign and their right operand, which is
// a number, and put a number text in place of the left one: so the scans
// find the slots where the expression holds the sign, one after the other
// from the left, and the scan after the last of them finds none. Those
// slots are noted as the expression is loaded; a text that is no
// expression can lose one as a right operand, and that one is passed over.
template <std::size_t pass, class OnFold>
void Evaluator::runPass(const OnFold& onFold) {
  constexpr char sign = passes[pass].sign;
  const SignSlots& slots = signSlots_[pass];
  for (int i = 0; i < slots.count; ++i) {
    passMark = 0;
    const int k = slots.at[static_cast<std::size_t>(i)];
    if (!exprSlots[k].holds(sign)) continue;
    foldAt<sign>(k, onFold);
    passMark = passes[pass].mark;
  }
  passMark = 0;
}

// The left operand takes the result; the sign and the right operand leave
// the order, which closes the gap as moving everything right of them two
// slots to the left would. onFold(left, k, right) is told of the fold
// before it, and onFold(left, k, 0) after it.
template <char sign, class OnFold>
void Evaluator::foldAt(int k, const OnFold& onFold) {
  const int left = previous_[k];
  const int right = next_[k];
  onFold(left, k, right);
  leftValue = exprSlots[left].operand(decimalSeparator_);
  rightValue = exprSlots[right].operand(decimalSeparator_);
  exprSlots[left].assignNumber(combine<sign>(leftValue, rightValue), decimalSeparator_);
  onFold(left, k, 0);
  exprSlots[k].clear();
  exprSlots[right].clear();
  next_[left] = next_[right];
  previous_[next_[right]] = static_cast<std::uint8_t>(left);
}

std::string evaluateExpression(std::string_view expression, char decimalSeparator) {
  Evaluator evaluator;
  evaluator.setDecimalSeparator(decimalSeparator);
  evaluator.loadExpression(expression);
  evaluator.evaluateSlots();
  return std::string(evaluator.result());
}

}  // namespace ninefold
