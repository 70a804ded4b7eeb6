#pragma once
// The result values nearest to a number as written (ninefold-solve
// --nearest X): which of two values lies nearer to X, exactly, and the K
// distinct values nearest to it among those a walk meets, with how many
// expressions give each and the first of them.
//
// A value is the evaluator's final extended result before it is written as
// text, so two values that differ in their last bit are two values. X is
// exact as written (arithmetic/written_number.h), never rounded to a
// binary value: distances are compared in extended precision where that
// decides, and exactly where it does not (arithmetic/exact_number.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "arithmetic/exact_number.h"
#include "arithmetic/expression_shape.h"
#include "arithmetic/written_number.h"

namespace ninefold {

// Distances from X.
class Nearness {
 public:
  explicit Nearness(const WrittenNumber& x);

  // The sign of value − X.
  int side(long double value) const;
  // The sign of |a − X| − |b − X|.
  int compareDistances(long double a, long double b) const;
  // value − X, exactly.
  ExactNumber difference(long double value) const { return ExactNumber::of(value) - exact_; }

  // An interval that holds every value at most as far from X as `far`
  // (from `far` to its mirror image 2X − far), the mirror widened outwards
  // by what extended precision may have lost of it.
  std::pair<long double, long double> within(long double far) const;

 private:
  ExactNumber exact_;
  long double extended_;  // the extended value nearest to X
  long double error_;     // at least |X − extended_|: 0 when X is an extended value
  int beyondRange_;       // +1 or -1 when |X| lies beyond every finite extended value
};

// The `count` distinct values nearest to X among those taken, and the
// values at the same distance as the last of them on the other side of X
// (so one more when two lie equally far on either side).
class NearestValues {
 public:
  struct Value {
    long double value;
    std::uint64_t count;                       // expressions with exactly this value
    std::array<char, expressionLength> first;  // the first of them taken
  };

  NearestValues(const Nearness& nearness, std::size_t count)
      : nearness_(&nearness), count_(count) {}

  // One expression's value. Expressions come in byte order, so the first
  // one taken for a value is its first in byte order. True when the value
  // is new among the kept ones (and the window may have narrowed).
  bool take(long double value, const char* expression);
  // Another walk's values (another worker's), over other expressions.
  void merge(const NearestValues& other);

  // Nearest first; of two equally far, the lower first.
  std::vector<Value> byDistance() const;
  // Where any value nearer than (or as near as) the last kept one lies;
  // everything until `count` values have been taken.
  std::pair<long double, long double> window() const;

 private:
  bool full() const { return values_.size() >= count_; }
  void insert(std::vector<Value>::iterator at, const Value& value);
  void dropFarthest();

  const Nearness* nearness_;
  std::size_t count_;
  std::vector<Value> values_;  // by value, increasing: the nearest values lie side by side
};

}  // namespace ninefold
