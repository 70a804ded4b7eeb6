#pragma once
// A walk over every expression of the space that begins with a given
// prefix, each visited once, with the evaluator's own arithmetic but
// without its texts.
//
// The passes give every value a grammar: the result is the sum (folded from
// the left) of groups, a group the difference (from the left) of chains, a
// chain the quotient (from the left) of products, a product the product of
// digits. Every fold takes its operands as doubles, the round trip of the
// fold before it (search/round_trip.h), computes in extended precision, and
// only the last fold's result is the result text. The walk goes from left to
// right and carries the open folds of every level, so the work of a common
// prefix is done once for all the expressions that share it.
//
// Near the end of the expressions, where the work is done billions of
// times, the walk leaves the round trips out: every expression gets an
// estimate of its result, within estimateBound of the exact one, and the
// exact result is worked out only for those the sink asks for (from the
// exact folds of the last position walked exactly).
//
// Expressions come in byte order: digits in increasing order at each
// position, signs in the order * + - /.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "arithmetic/expression_shape.h"
#include "solver/round_trip.h"

namespace ninefold {

// Every value of the folds stays below valueBound in magnitude: chains are
// positive and at most their first product, and the products of a
// partition of the digits add up to at most 9! + 1.
inline constexpr std::int64_t valueBound = 362882;

// A round trip moves a value by less than 5.2e-15 of it, and an expression
// has seven of them, so an estimate without them is off by less than
// 7 x 5.2e-15 x valueBound, about 1.4e-8.
inline constexpr long double estimateBound = 2e-8L;

// The folds still open after a digit or a sign, each as the operand its
// partial result has become. A product of digits is exact, and so is every
// round trip of it.
struct OpenFolds {
  long double sum = 0, group = 0, chain = 0, product = 0;
  bool hasSum = false, hasGroup = false, hasChain = false;
  bool multiplyNext = false;  // after a "*": the next digit joins the product
};

// How a fold's result becomes the next fold's operand: exactly, or left as
// it is for an estimate.
struct ExactTrip {
  long double operator()(long double value) const { return roundTrip(value); }
};
struct SkippedTrip {
  long double operator()(long double value) const { return value; }
};

// What the current product closes into, level by level, for the signs
// other than "*".
template <class Trip>
long double closedChain(const OpenFolds& open, Trip trip) {
  return open.hasChain ? trip(open.chain / open.product) : open.product;
}
template <class Trip>
long double closedGroup(const OpenFolds& open, long double chain, Trip trip) {
  return open.hasGroup ? trip(open.group - chain) : chain;
}
template <class Trip>
long double closedSum(const OpenFolds& open, long double group, Trip trip) {
  return open.hasSum ? trip(open.sum + group) : group;
}

// The closings as one sign needs them.
template <class Trip>
struct LazyClosings {
  long double chain() const { return closedChain(open, Trip()); }
  long double group(long double chain) const { return closedGroup(open, chain, Trip()); }
  long double sum(long double group) const { return closedSum(open, group, Trip()); }
  const OpenFolds& open;
};

// The closings of one position, worked out once for all its signs.
template <class Trip>
class SharedClosings {
 public:
  explicit SharedClosings(const OpenFolds& open)
      : open_(open), chain_(closedChain(open, Trip())), group_(closedGroup(open, chain_, Trip())) {}
  long double chain() const { return chain_; }
  long double group(long double) const { return group_; }
  long double sum(long double group) const { return closedSum(open_, group, Trip()); }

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
template <class Trip>
long double resultOf(const OpenFolds& open, Trip trip) {
  long double result = open.product;
  long double operand = open.product;
  if (open.hasChain) result = open.chain / operand;
  if (open.hasGroup) {
    if (open.hasChain) operand = trip(result);
    result = open.group - operand;
  }
  if (open.hasSum) {
    if (open.hasChain || open.hasGroup) operand = trip(result);
    result = open.sum + operand;
  }
  return result;
}

// Calls visit(std::integral_constant<char, sign>()) for each sign, in the
// walk's order, or for the one sign given.
template <class Visit>
void forEachSign(Visit&& visit) {
  visit(std::integral_constant<char, '*'>());
  visit(std::integral_constant<char, '+'>());
  visit(std::integral_constant<char, '-'>());
  visit(std::integral_constant<char, '/'>());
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

// The exact folds after characters [begin, end) of an expression, from
// those before them.
inline OpenFolds replay(OpenFolds open, const char* expression, std::size_t begin,
                        std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    if (i % 2 == 0) {
      open = afterDigit(open, expression[i] - '0');
    } else {
      withSign(expression[i],
               [&](auto sign) { open = afterSign<sign()>(open, LazyClosings<ExactTrip>{open}); });
    }
  }
  return open;
}

// Where the exact folds were left: after the first `end` characters.
struct ExactBase {
  OpenFolds folds;
  std::size_t end = 0;
};

// One expression at the end of the walk: its estimate, from the estimated
// folds before its last sign, and its exact result on request.
template <char sign>
class LastFold {
 public:
  LastFold(const OpenFolds& open, const SharedClosings<SkippedTrip>& closings, int digit,
           const ExactBase& base, const char* expression)
      : open_(open), closings_(closings), digit_(digit), base_(base), expression_(expression) {}

  // Within estimateBound of exact().
  long double estimate() const {
    return resultOf(afterDigit(afterSign<sign>(open_, closings_), digit_), SkippedTrip());
  }

  // The result the evaluator's text is written from.
  long double exact() const {
    return resultOf(replay(base_.folds, expression_, base_.end, expressionLength), ExactTrip());
  }

 private:
  const OpenFolds& open_;
  const SharedClosings<SkippedTrip>& closings_;
  int digit_;
  const ExactBase& base_;
  const char* expression_;
};

// Sink: template <class Fold> void result(const Fold& fold, const char*
// expression) for every expression (expressionLength characters, not
// terminated), where
// fold has estimate() and exact() as LastFold; bool checkpoint(), asked
// now and then, false to stop the walk.
template <class Sink>
class SpaceWalk {
 public:
  explicit SpaceWalk(Sink& sink) : sink_(sink) {}

  // `prefix` must be a well-formed beginning of an expression (see
  // prefixFault). Returns false when the sink stopped the walk.
  bool walk(std::string_view prefix) {
    const std::size_t walked = prefix.size() < lastSignAt ? prefix.size() : lastSignAt;
    unsigned remaining = 0x3fe;  // bits 1 to 9: digits not yet placed
    for (std::size_t i = 0; i < walked; ++i) {
      expression_[i] = prefix[i];
      if (i % 2 == 0) remaining &= ~(1u << (prefix[i] - '0'));
    }
    const OpenFolds open = replay(OpenFolds(), expression_, 0, walked);
    const int placed = static_cast<int>((walked + 1) / 2);
    base_ = {open, walked};
    stopped_ = false;
    if (prefix.size() > lastSignAt) {
      const SharedClosings<SkippedTrip> closings(open);
      withSign(prefix[lastSignAt],
               [&](auto sign) { visitLeaf<sign()>(open, closings, remaining); });
    } else if (walked % 2 == 1) {
      visitSigns<true>(open, placed, remaining);
    } else {
      visitDigits<true>(open, placed, remaining);
    }
    return !stopped_;
  }

 private:
  static constexpr std::size_t lastSignAt = 15;  // index of the eighth sign
  static constexpr int checkpointDepth = 5;
  static constexpr int exactDepth = 6;  // digits walked with exact folds

  // After `placed` digits, the last one included in `open`.
  template <bool exact>
  void visitSigns(const OpenFolds& open, int placed, unsigned remaining) {
    if constexpr (exact) {
      if (placed <= checkpointDepth && (stopped_ || !sink_.checkpoint())) {
        stopped_ = true;
        return;
      }
      if (placed >= exactDepth) {
        base_ = {open, static_cast<std::size_t>(2 * placed - 1)};
        visitSigns<false>(open, placed, remaining);
        return;
      }
    }
    using Trip = std::conditional_t<exact, ExactTrip, SkippedTrip>;
    const SharedClosings<Trip> closings(open);
    if constexpr (!exact) {
      if (placed == 8) {
        forEachSign([&](auto sign) { visitLeaf<sign()>(open, closings, remaining); });
        return;
      }
    }
    forEachSign([&](auto sign) {
      expression_[2 * placed - 1] = sign();
      visitDigits<exact>(afterSign<sign()>(open, closings), placed, remaining);
    });
  }

  // After a sign, with `placed` digits before it.
  template <bool exact>
  void visitDigits(const OpenFolds& open, int placed, unsigned remaining) {
    for (int digit = 1; digit <= 9; ++digit) {
      if (!(remaining & (1u << digit))) continue;
      expression_[2 * placed] = static_cast<char>('0' + digit);
      visitSigns<exact>(afterDigit(open, digit), placed + 1, remaining & ~(1u << digit));
    }
  }

  // The last sign and the one digit left.
  template <char sign>
  [[gnu::flatten]] void visitLeaf(const OpenFolds& open,
                                  const SharedClosings<SkippedTrip>& closings, unsigned remaining) {
    const int digit = std::countr_zero(remaining);
    expression_[lastSignAt] = sign;
    expression_[lastSignAt + 1] = static_cast<char>('0' + digit);
    sink_.result(LastFold<sign>(open, closings, digit, base_, expression_), expression_);
  }

  Sink& sink_;
  char expression_[expressionLength] = {};
  ExactBase base_;
  bool stopped_ = false;
};

}  // namespace ninefold
