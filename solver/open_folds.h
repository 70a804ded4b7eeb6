#pragma once
// The evaluator's arithmetic without its texts, fold by fold, for the walk
// over the space (solver/space_walk.h).
//
// The passes give every value a grammar: the result is the sum (folded from
// the left) of groups, a group the difference (from the left) of chains, a
// chain the quotient (from the left) of products, a product the product of
// digits. Every fold takes its operands as doubles, the round trip of the
// fold before it (arithmetic/round_trip.h), computes in extended precision, and
// only the last fold's result is the result text. Read from the left, an
// expression keeps one fold of each level open.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "arithmetic/round_trip.h"
#include "solver/walk_order.h"

namespace ninefold {

// Every value of the folds stays below valueBound in magnitude: chains are
// positive and at most their first product, and the products of a
// partition of the digits add up to at most 9! + 1.
inline constexpr std::int64_t valueBound = 362882;

// How far an estimate of a result (solver/estimate_state.h) may lie from
// the exact one. A round trip moves a value by less than 5.2e-15 of it, and
// an expression has seven of them, so leaving them out moves a result by
// less than 7 x 5.2e-15 x valueBound = 1.33e-8. Working the rest out in
// double precision adds at most 24 roundings (eight folds, each with a
// division or a product and an addition, and the base's sums) of 2^-53 x
// valueBound = 4.03e-11 each, 1e-9 in all.
inline constexpr long double estimateBound = 2e-8L;

// The folds still open after a digit or a sign, each as the operand its
// partial result has become. A product of digits is exact, and so is every
// round trip of it.
struct OpenFolds {
  long double sum = 0, group = 0, chain = 0, product = 0;
  bool hasSum = false, hasGroup = false, hasChain = false;
  bool multiplyNext = false;  // after a "*": the next digit joins the product
};

// What the current product closes into, level by level, for the signs
// other than "*", each closed fold becoming an operand by its round trip.
inline long double closedChain(const OpenFolds& open) {
  return open.hasChain ? roundTrip(open.chain / open.product) : open.product;
}
inline long double closedGroup(const OpenFolds& open, long double chain) {
  return open.hasGroup ? roundTrip(open.group - chain) : chain;
}
inline long double closedSum(const OpenFolds& open, long double group) {
  return open.hasSum ? roundTrip(open.sum + group) : group;
}

// The closings as one sign needs them, each worked out when asked.
struct LazyClosings {
  long double chain() const { return closedChain(open); }
  long double group(long double chain) const { return closedGroup(open, chain); }
  long double sum(long double group) const { return closedSum(open, group); }
  const OpenFolds& open;
};

// The closings of one position, worked out once for all its signs.
class SharedClosings {
 public:
  explicit SharedClosings(const OpenFolds& open)
      : open_(open), chain_(closedChain(open)), group_(closedGroup(open, chain_)) {}
  long double chain() const { return chain_; }
  long double group(long double) const { return group_; }
  long double sum(long double group) const { return closedSum(open_, group); }

 private:
  const OpenFolds& open_;
  long double chain_, group_;
};

// Closings: chain(), group(chain), sum(group), each asked at most once.
template <char sign, class Closings>
OpenFolds afterSign(const OpenFolds& open, const Closings& closings) {
  OpenFolds next = open;
  next.multiplyNext = sign == '*';
  if constexpr (sign != '*') {
    const long double chain = closings.chain();
    if constexpr (sign == '/') {
      next.chain = chain;
      next.hasChain = true;
    } else {
      const long double group = closings.group(chain);
      if constexpr (sign == '-') {
        next.group = group;
        next.hasGroup = true;
        next.hasChain = false;
      } else {
        next.sum = closings.sum(group);
        next.hasSum = true;
        next.hasGroup = next.hasChain = false;
      }
    }
  }
  return next;
}

inline OpenFolds afterDigit(const OpenFolds& open, int digit) {
  OpenFolds next = open;
  next.product = open.multiplyNext ? open.product * digit : digit;
  next.multiplyNext = false;
  return next;
}

// The extended result of the last fold, whose text is the result text.
inline long double resultOf(const OpenFolds& open) {
  long double result = open.product;
  long double operand = open.product;
  if (open.hasChain) result = open.chain / operand;
  if (open.hasGroup) {
    if (open.hasChain) operand = roundTrip(result);
    result = open.group - operand;
  }
  if (open.hasSum) {
    if (open.hasChain || open.hasGroup) operand = roundTrip(result);
    result = open.sum + operand;
  }
  return result;
}

// Calls visit(std::integral_constant<char, sign>()) for each sign, in the
// walk's order, or for the one sign given.
template <class Visit>
void forEachSign(Visit&& visit) {
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (visit(std::integral_constant<char, signsInWalkOrder[i]>()), ...);
  }
  (std::make_index_sequence<signKinds>());
}
template <class Visit>
void withSign(char sign, Visit&& visit) {
  switch (sign) {
    case '*': visit(std::integral_constant<char, '*'>()); break;
    case '+': visit(std::integral_constant<char, '+'>()); break;
    case '-': visit(std::integral_constant<char, '-'>()); break;
    default: visit(std::integral_constant<char, '/'>());
  }
}

// The folds after characters [begin, end) of an expression, from those
// before them.
inline OpenFolds replay(OpenFolds open, const char* expression, std::size_t begin,
                        std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    if (i % 2 == 0) {
      open = afterDigit(open, expression[i] - '0');
    } else {
      withSign(expression[i],
               [&](auto sign) { open = afterSign<sign()>(open, LazyClosings{open}); });
    }
  }
  return open;
}

}  // namespace ninefold
