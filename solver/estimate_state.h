#pragma once
// The folds of an expression as its last positions see them, in double
// precision and without the round trips: the state the estimates of the
// walk (solver/space_walk.h) work from.
//
// Everything an expression has closed so far, the closed sum and the open
// group, only ever reaches the result added up, so it is one number, the
// base; what is still open is the chain and its current product. After a
// digit, the result of the expression if it ended there is
//   base + groupSign × K,  K = chain / product (open chain) or product,
// and each sign changes the state so:
//   '*'  product := product × digit
//   '/'  chain := K, the chain is open; product := digit
//   '-'  base := base + groupSign × K; groupSign := -1 (the open group
//        subtracts what follows); no chain; product := digit
//   '+'  base := base + groupSign × K; groupSign := +1; no chain;
//        product := digit
//
// Clean values. A value that is exactly a multiple of 1/512 (below a
// million in magnitude) has at most 9 decimals and 15 significant digits,
// so its number text is exact and reads back as itself: its round trip
// changes nothing. Sums and differences of clean values are clean and exact
// in double precision. A quotient c / d (c clean, d a product of distinct
// digits, at most 9!) that is not clean lies at least 1 / (512 × 9!) =
// 5.4e-9 away from every clean value, while its double estimate is within
// a few units of 2^-53 of it, 2e-10 at most below valueBound: so a computed
// quotient that is clean is the exact quotient. An expression whose every
// value is clean (every quotient it computes, and the values it starts
// from) is therefore worked out exactly by the estimate: its estimate is
// its exact result.

#include <cstdint>

#include "solver/open_folds.h"

namespace ninefold {

inline constexpr double cleanScale = 512;

// Whether `value` is a multiple of 1/512 (for magnitudes below valueBound,
// whose multiples of 512 fit in 32 bits).
inline bool isClean(double value) {
  const double scaled = value * cleanScale;
  return static_cast<double>(static_cast<std::int32_t>(scaled)) == scaled;
}

struct EstimateState {
  double base = 0;
  double groupSign = 1;
  double chain = 0;  // when hasChain
  double product = 0;
  bool hasChain = false;
  bool clean = true;  // every value it holds is clean (see above)

  // What the open chain closes into.
  double closedChain() const { return hasChain ? chain / product : product; }
};

// The exact folds after a digit, as the estimates start from them.
inline EstimateState estimateStateOf(const OpenFolds& open) {
  EstimateState state;
  const double sum = open.hasSum ? static_cast<double>(open.sum) : 0;
  const double group = open.hasGroup ? static_cast<double>(open.group) : 0;
  state.base = sum + group;
  state.groupSign = open.hasGroup ? -1 : 1;
  state.hasChain = open.hasChain;
  state.chain = open.hasChain ? static_cast<double>(open.chain) : 0;
  state.product = static_cast<double>(open.product);
  state.clean = isClean(sum) && isClean(group) && isClean(state.chain);
  return state;
}

// The state after `sign` and `digit`. A chain closed by '/', '-' or '+'
// adds its quotient to what must be clean.
inline EstimateState estimateAfter(const EstimateState& state, char sign, int digit) {
  EstimateState next = state;
  if (sign == '*') {
    next.product = state.product * digit;
    return next;
  }
  const double closed = state.closedChain();
  if (state.hasChain) next.clean = state.clean && isClean(closed);
  if (sign == '/') {
    next.chain = closed;
    next.hasChain = true;
  } else {
    next.base = state.base + state.groupSign * closed;
    next.groupSign = sign == '-' ? -1 : 1;
    next.hasChain = false;
  }
  next.product = digit;
  return next;
}

}  // namespace ninefold
