#pragma once
// The grammar that the passes give every result (solver/open_folds.h), as
// the value classes split it: the result is a left fold of groups with "+",
// a group a left fold of chains with "-", a chain a left fold of products
// with "/", a product the product of its digits. Each fold takes its
// operands as the round trips of the folds before it: the value of
// "X sign Y" is ext(o(X) sign o(Y)), with X all before the last sign of
// its level and Y the last element, of the level below. X and Y lie over
// complementary sets of digits, so the expressions of a level over a set
// are those of the level below over it and, for each split of the set,
// every X over its left part with every Y over its right part: each
// expression once, split at its last sign of the level.

#include <bit>
#include <cstdint>

#include "solver/packed_text.h"

namespace ninefold {

// A set of digits: bit d - 1 for digit d.
using DigitSet = unsigned;
inline constexpr DigitSet everyDigit = 0x1ff;
inline constexpr int digitSets = 512;

inline int digitsIn(DigitSet set) { return std::popcount(set); }
inline DigitSet setOfDigit(int digit) { return digit ? 1u << (digit - 1) : 0; }

// The levels of the grammar, each the left fold of the one below it.
enum class FoldLevel { product, chain, group, sum };
inline constexpr int foldLevels = 4;

inline FoldLevel below(FoldLevel level) {
  return static_cast<FoldLevel>(static_cast<int>(level) - 1);
}

// The sign that folds a level's elements.
inline char signOf(FoldLevel level) {
  switch (level) {
    case FoldLevel::sum: return '+';
    case FoldLevel::group: return '-';
    default: return '/';
  }
}

// The fold itself, as the evaluator computes it: in extended precision,
// from two operands that are doubles.
inline long double fold(char sign, double x, double y) {
  const long double a = x, b = y;
  switch (sign) {
    case '+': return a + b;
    case '-': return a - b;
    default: return a / b;
  }
}

// The products over a set: one value, exact, the same for every order of
// the digits; with a lead, the lead first and the rest in any order.
inline double productOf(DigitSet set) {
  double product = 1;
  for (int digit = 1; digit <= 9; ++digit) {
    if (set & setOfDigit(digit)) product *= digit;
  }
  return product;
}
inline std::uint64_t productCount(DigitSet set, bool led) {
  std::uint64_t orders = 1;
  for (int i = 2; i <= digitsIn(set) - (led ? 1 : 0); ++i) orders *= static_cast<std::uint64_t>(i);
  return orders;
}
// The first of them in byte order: the digits increasing, the lead first.
inline PackedText firstProductText(DigitSet set, int lead) {
  PackedText text = PackedText::none();
  auto append = [&](int digit) {
    text = text.isNone() ? PackedText::digit(digit)
                         : joined(text, '*', PackedText::digit(digit), textLength(1));
  };
  if (lead) append(lead);
  for (int digit = 1; digit <= 9; ++digit) {
    if (digit != lead && (set & setOfDigit(digit))) append(digit);
  }
  return text;
}

}  // namespace ninefold
