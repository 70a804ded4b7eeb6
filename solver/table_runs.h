#pragma once
// One outer value of a split with every value of a kept inner table: the
// inner values in the order their results rise, cut into the runs that
// share a bucket of the question's cuts (solver/class_descent.h). The
// innermost loops of every question, so the fold's kind is a type of its
// own and each loop is written for the density of the cuts it meets.
//
// Every edge is decided by folding the values themselves; the fold's
// inverse only says where to start looking.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>

#include "solver/double_keys.h"
#include "solver/value_tables.h"

namespace ninefold::table_runs {

// The bucket of a value: how many cuts lie at or below it, looked for from
// `from`, which the value is known to reach. Where the cuts are dense the
// next value mostly lies a bucket or two on; otherwise steps of doubling
// length, then halving.
inline std::size_t bucketOf(std::span<const long double> cuts, long double value,
                            std::size_t from) {
  for (int near = 0; near < 2; ++near, ++from) {
    if (from == cuts.size() || value < cuts[from]) return from;
  }
  std::size_t at = from, step = 1;
  while (at + step <= cuts.size() && cuts[at + step - 1] <= value) {
    at += step;
    step *= 2;
  }
  const auto end = cuts.begin() + static_cast<std::ptrdiff_t>(std::min(at + step, cuts.size()));
  return static_cast<std::size_t>(
      std::upper_bound(cuts.begin() + static_cast<std::ptrdiff_t>(at), end, value) - cuts.begin());
}

// The least index of [from, to] at which `holds` (false, then true) holds,
// `to` when it is true nowhere before; halving.
template <class Holds>
std::size_t firstByHalving(std::size_t from, std::size_t to, Holds holds) {
  while (from < to) {
    const std::size_t middle = from + (to - from) / 2;
    if (holds(middle)) {
      to = middle;
    } else {
      from = middle + 1;
    }
  }
  return from;
}

// The same in [low, high) (or high), where `guess` is where it likely
// turns: steps of doubling length from there bracket the turn, then
// halving finds it.
template <class Holds>
std::size_t firstIndexWhere(std::size_t low, std::size_t high, std::size_t guess, Holds holds) {
  if (low == high) return low;
  guess = std::clamp(guess, low, high - 1);
  if (holds(guess)) {  // the turn lies at or below the guess
    std::size_t to = guess;
    for (std::size_t step = 1; to > low; step *= 2) {
      const std::size_t probe = to - low > step ? to - step : low;
      if (!holds(probe)) return firstByHalving(probe + 1, to, holds);
      to = probe;
    }
    return low;
  }
  std::size_t from = guess + 1;  // the turn lies above the guess
  for (std::size_t step = 1; from < high; step *= 2) {
    const std::size_t probe = high - from > step ? from + step - 1 : high - 1;
    if (holds(probe)) return firstByHalving(from, probe, holds);
    from = probe + 1;
  }
  return high;
}

// The first of values[from, n) (increasing) that is not below `x`, or n:
// halving without branches, which the processor could not guess.
inline std::size_t firstNotBelow(const double* values, std::size_t n, std::size_t from, double x) {
  const double* base = values + from;
  std::size_t length = n - from;
  if (length == 0) return from;
  while (length > 1) {
    const std::size_t half = length / 2;
    base = base[half - 1] < x ? base + half : base;
    length -= half;
  }
  return static_cast<std::size_t>(base - values) + (*base < x ? 1 : 0);
}

// The fold of one outer value with an inner operand on either side, and
// its inverse's estimate.
template <char Sign, bool InnerLeft>
struct FoldWith {
  // "+" rises with either operand, "-" and "/" with the left one (and fall
  // with the right one, every chain and product being positive).
  static constexpr bool rises = InnerLeft || Sign == '+';
  double outer;

  long double result(double inner) const {
    const long double a = InnerLeft ? inner : outer, b = InnerLeft ? outer : inner;
    if constexpr (Sign == '+') return a + b;
    if constexpr (Sign == '-') return a - b;
    return a / b;
  }
  // About the inner operand whose result is `wanted`.
  long double near(long double wanted) const {
    if constexpr (Sign == '+') return wanted - outer;
    if constexpr (Sign == '-') return InnerLeft ? wanted + outer : outer - wanted;
    return wanted * outer;  // the inner one on the left: the right side of "/" is never inner
  }
  // The fractional part in [0, 1) that an inner value must about have for
  // its result plus `offset` to be near a whole number; none for "/".
  std::optional<long double> residueNearWhole(long double offset) const {
    long double wanted;
    if constexpr (Sign == '+') {
      wanted = -(outer + offset);
    } else if constexpr (Sign == '-') {
      wanted = InnerLeft ? outer - offset : outer + offset;
    } else {
      return std::nullopt;
    }
    return wanted - std::floor(wanted);
  }
};

// then(fold) with the fold of `sign`, the inner operand on its left or right.
template <class Then>
void withFoldOf(char sign, bool innerLeft, double outer, Then then) {
  switch (sign) {
    case '+': return then(FoldWith<'+', true>{outer});  // the same either way round
    case '-':
      return innerLeft ? then(FoldWith<'-', true>{outer}) : then(FoldWith<'-', false>{outer});
    default:
      // A quotient falls with its right side only where that side is
      // positive: the right side of "/" is a product, always the outer.
      if (!innerLeft) throw std::logic_error("the right side of a '/' searched");
      return then(FoldWith<'/', true>{outer});
  }
}

// A kept table's values in the order an outer value's results rise with
// them: increasing, or decreasing where the result falls.
template <bool Rises>
struct Visit {
  const double* values;
  std::size_t n;

  double at(std::size_t i) const { return values[Rises ? i : n - 1 - i]; }
  // The table's indices of the visited [p, q).
  std::size_t tableFirst(std::size_t p, std::size_t q) const { return Rises ? p : n - q; }
  std::size_t tableLast(std::size_t p, std::size_t q) const { return Rises ? q : n - p; }
  // Where the visit from p reaches the value `near`, about.
  std::size_t guess(std::size_t p, double near) const {
    if (Rises) return firstNotBelow(values, n, p, near);
    std::size_t atMost = firstNotBelow(values, n, 0, near);  // the values below near, then
    while (atMost < n && values[atMost] == near) ++atMost;   // those at it
    return std::max(p, n - atMost);
  }
};

// The runs of one outer value's results, each handed to
// addRun(bucket, first, last, lowest, highest) with the table's indices
// [first, last) and their lowest and highest result (where `extremes`;
// otherwise those may be any values).
template <class Fold, class AddRun>
class Runs {
 public:
  Runs(const ClassTable& table, const Fold& fold, std::span<const long double> cuts, bool extremes,
       AddRun addRun)
      : visit_{table.values.data(), table.size()},
        fold_(fold),
        cuts_(cuts),
        extremes_(extremes),
        addRun_(addRun) {}

  // With a few cuts, each is looked for by halving; with many, where there
  // are at least a sixteenth as many buckets as values among the results,
  // every value is folded in turn; else those the values cross are looked
  // for from where the fold's inverse puts them.
  void run() {
    constexpr std::size_t fewCuts = 4, denseRun = 16;
    if (visit_.n == 0) return;
    if (cuts_.size() <= fewCuts) return eachCut();
    const long double first = resultAt(0), last = resultAt(visit_.n - 1);
    const std::size_t j = bucketOf(cuts_, first, 0), lastBucket = bucketOf(cuts_, last, j);
    if (visit_.n <= denseRun * (lastBucket - j + 1)) {
      everyValue(j, first, last);
    } else {
      crossings(j, lastBucket, first, last);
    }
  }

 private:
  long double resultAt(std::size_t i) const { return fold_.result(visit_.at(i)); }
  void add(std::size_t j, std::size_t p, std::size_t q, long double lowest, long double highest) {
    addRun_(j, visit_.tableFirst(p, q), visit_.tableLast(p, q), lowest, highest);
  }

  // The first visited from `from` whose result reaches `cut`, by halving
  // and folding at each step (a search among the doubles from the
  // inverse's estimate would only spend the steps again).
  std::size_t firstReaching(long double cut, std::size_t from) const {
    return firstByHalving(from, visit_.n, [&](std::size_t i) { return resultAt(i) >= cut; });
  }

  void eachCut() {
    const std::size_t n = visit_.n;
    std::size_t p = 0;
    long double atP = extremes_ ? resultAt(0) : 0;
    for (std::size_t j = 0; j < cuts_.size() && p < n; ++j) {
      const std::size_t q = firstReaching(cuts_[j], p);
      if (q == p) continue;
      add(j, p, q, atP, extremes_ ? resultAt(q - 1) : 0);
      p = q;
      if (extremes_ && p < n) atP = resultAt(p);
    }
    if (p < n) add(cuts_.size(), p, n, atP, extremes_ ? resultAt(n - 1) : 0);
  }

  void everyValue(std::size_t j, long double first, long double last) {
    const std::size_t m = cuts_.size();
    std::size_t p = 0;
    long double cut = j < m ? cuts_[j] : HUGE_VALL, atP = first, atPrevious = first;
    for (std::size_t i = 1; i < visit_.n; ++i) {
      const long double at = resultAt(i);
      if (at >= cut) {
        add(j, p, i, atP, atPrevious);
        j = bucketOf(cuts_, at, j + 1);
        cut = j < m ? cuts_[j] : HUGE_VALL;
        p = i;
        atP = at;
      }
      atPrevious = at;
    }
    add(j, p, visit_.n, atP, last);
  }

  void crossings(std::size_t j, std::size_t lastBucket, long double first, long double last) {
    std::size_t p = 0;
    long double atP = first;
    while (j < lastBucket) {
      // q < n: the last value lies in the last bucket, beyond this one.
      const std::size_t q = firstIndexWhere(
          p + 1, visit_.n, visit_.guess(p + 1, clampedOperand(fold_.near(cuts_[j]))),
          [&](std::size_t i) { return resultAt(i) >= cuts_[j]; });
      add(j, p, q, atP, extremes_ ? resultAt(q - 1) : atP);
      p = q;
      atP = resultAt(p);
      j = bucketOf(cuts_, atP, j + 1);
    }
    add(j, p, visit_.n, atP, last);
  }

  Visit<Fold::rises> visit_;
  Fold fold_;
  std::span<const long double> cuts_;
  bool extremes_;
  AddRun addRun_;
};

template <class Fold, class AddRun>
void forEachRun(const ClassTable& table, const Fold& fold, std::span<const long double> cuts,
                bool extremes, AddRun addRun) {
  Runs<Fold, AddRun>(table, fold, cuts, extremes, addRun).run();
}

// emit(index, result) for the table's values whose results lie within
// `reach` of a whole number once `offset` is added. A sum or difference
// is only where the value's fractional part is about a given one, so with
// the table in the order of those parts only the values about it are
// folded; a quotient's every value is.
template <class Fold, class Emit>
void forEachNearWhole(const Fold& fold, const ClassTable& table, long double offset,
                      long double reach, Emit emit) {
  auto tryValue = [&](std::size_t a) {
    const long double result = fold.result(table.values[a]) + offset;
    const long double off = result - nearestWhole(result);
    if (off <= reach && off >= -reach) emit(a, result - offset);
  };
  const std::optional<long double> residue = fold.residueNearWhole(offset);
  if (!residue || table.byFraction.empty()) {
    for (std::size_t a = 0; a < table.size(); ++a) tryValue(a);
    return;
  }
  constexpr long double residueRounding = 1e-12L;  // of the offset and the outer value, summed
  const long double width = reach + residueRounding;
  auto tryFractions = [&](long double from, long double to) {
    const auto& fractions = table.fractions;
    auto at = std::lower_bound(fractions.begin(), fractions.end(), from,
                               [](double f, long double x) { return f < x; });
    for (; at != fractions.end() && *at <= to; ++at) {
      tryValue(table.byFraction[static_cast<std::size_t>(at - fractions.begin())]);
    }
  };
  // About the residue, and around 1 where it lies near 0 or 1.
  tryFractions(*residue - width, *residue + width);
  if (*residue - width < 0) tryFractions(*residue - width + 1, 1);
  if (*residue + width >= 1) tryFractions(0, *residue + width - 1);
}

}  // namespace ninefold::table_runs
