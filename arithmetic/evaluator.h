#pragma once
// The expression evaluator.
//
// A candidate expression has seventeen characters: digits at the odd
// positions, one of + - / * at the even ones. The evaluator builds no tree:
// it copies the characters into seventeen text slots and folds them, one
// sign at a time, in four passes (all multiplications, then divisions, then
// subtractions, then additions, each from the left). Every intermediate
// result goes back into a slot as its number text, so it is rounded to 15
// significant digits on the way.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "arithmetic/expression_shape.h"
#include "arithmetic/slot_text.h"

namespace ninefold {

// One fold, as ninefold-eval --steps shows it: the sign of its pass, the
// texts of its two operands, the extended result and the text it becomes.
struct FoldStep {
  char sign;
  std::string left, right;
  long double result;
  std::string text;
};

class Evaluator {
 public:
  static constexpr int slotCount = static_cast<int>(expressionLength);

  // Slot k holds the k-th character of the expression as a one-character text.
  void loadExpression(std::string_view expression);

  // Folds the slots to the end: the final number text stands in slot 1 and
  // slots 2 to 17 are empty.
  void evaluateSlots();
  // The same, handing each fold, in the order they are made, to onFold.
  void evaluateSlots(const std::function<void(const FoldStep&)>& onFold);

  std::string_view result() const { return exprSlots[1].view(); }
  // The last fold's extended result, before it is written as text (the
  // expression's one digit, were there no fold).
  long double resultValue() const { return exprSlots[1].value(); }

  void setDecimalSeparator(char separator) { decimalSeparator_ = separator; }
  char decimalSeparator() const { return decimalSeparator_; }

  // The evaluator's working state, in members like the search's: the slots
  // and the pass's mark carry over from one fold to the next, and tests read
  // them after an evaluation.

  // Slots are numbered 1 to 17; index 0 is unused.
  std::array<SlotText, slotCount + 1> exprSlots{};
  std::int32_t passMark = 0;
  double leftValue = 0;
  double rightValue = 0;

 private:
  // Where the expression holds one kind of sign, from left to right.
  struct SignSlots {
    std::array<std::uint8_t, slotCount> at;
    int count = 0;
  };

  template <std::size_t pass, class OnFold>
  void runPass(const OnFold& onFold);
  template <char sign, class OnFold>
  void foldAt(int k, const OnFold& onFold);

  char decimalSeparator_ = '.';
  std::array<SignSlots, 4> signSlots_{};  // by pass
  // The slots in the order the folds see them: a fold closes the gap it
  // leaves by linking past it, so the slots right of it need not move.
  std::array<std::uint8_t, slotCount + 2> next_{};
  std::array<std::uint8_t, slotCount + 2> previous_{};
};

// The value of a seventeen-character expression, as its number text.
std::string evaluateExpression(std::string_view expression, char decimalSeparator = '.');

}  // namespace ninefold
