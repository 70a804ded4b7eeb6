#pragma once
// The questions ninefold-solve answers from the value classes instead of
// visiting every expression: for many windows of results at once, how many
// expressions reach each and the nearest results beside it; every distinct
// result in a window with its count and first expression; the values
// nearest a bound; the tally of whole numbers. The tables
// (solver/value_tables.h) and the one descent through them
// (solver/class_descent.h) make every answer exact: each edge is decided
// by the evaluator's own fold and round trip.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/class_descent.h"
#include "solver/fold_grammar.h"
#include "solver/solve_sinks.h"
#include "solver/value_tables.h"

namespace ninefold {

// The extended results whose round trips lie in [low, high] (the round
// trip rises with the result), within the operands' bound: empty when
// low > high.
struct ResultInterval {
  long double low, high;
};
ResultInterval resultsRoundingInto(long double low, long double high);

class ValueClasses {
 public:
  // The expressions of the whole space, or with lead from 1 to 9 only those
  // that begin with that digit. Builds the tables and answers on `threads`
  // threads (the answers do not depend on it).
  // firsts: whether the first expressions of values are asked for
  // (valuesWithin, nearest); counting questions build quicker without.
  // stop: the build and the questions end early once it is set (Ctrl+C);
  // their answers are then incomplete, and stopped() says so.
  explicit ValueClasses(int lead = 0, unsigned threads = 1, KeptSizes kept = keptForSpeed,
                        bool firsts = true, const std::atomic<bool>* stop = nullptr);
  bool stopped() const { return stop_ && stop_->load(); }

  // Extended results, both ends included.
  struct Window {
    long double low, high;
  };
  struct WindowAnswer {
    std::uint64_t count = 0;
    std::optional<long double> below, above;  // the highest result below it, the lowest above
  };
  // The answers for any windows, in their order, in one descent: of the
  // space, or of the expressions over a smaller set of digits (which must
  // hold the lead), as the tests ask.
  std::vector<WindowAnswer> answer(std::span<const Window> windows,
                                   DigitSet set = everyDigit) const;
  std::uint64_t count(long double low, long double high, DigitSet set = everyDigit) const;

  struct Value {
    long double value;
    std::uint64_t count;  // the expressions with exactly this result
    std::string first;    // the first of them in byte order
  };
  // Every distinct result in a window, increasing.
  std::vector<Value> valuesWithin(Window window, DigitSet set = everyDigit) const;
  // The `wanted` distinct results nearest `bound` from it on (direction
  // +1) or down from it (-1), the bound included, nearest first.
  std::vector<Value> nearest(long double bound, int direction, std::size_t wanted,
                             DigitSet set = everyDigit) const;
  // Both sides at once, in one descent as a rule: the `wantedBelow`
  // distinct results nearest `bound` below it and the `wantedAbove` from it
  // on, each nearest first.
  struct Sides {
    std::vector<Value> below, above;
  };
  Sides nearestSides(long double bound, std::size_t wantedBelow, std::size_t wantedAbove,
                     DigitSet set = everyDigit) const;

  // How many results of the space have each whole number as their text
  // (the first time, the tables are also put in the order of their
  // values' fractional parts).
  WholeTally wholeTally();

  // The operand values of a kept set at a level, increasing, and how many
  // expressions take each: for the tests.
  struct Class {
    double value;
    std::uint64_t count;
  };
  std::vector<Class> classesOf(FoldLevel level, DigitSet set, bool led = false) const;

 private:
  ClassNode top(DigitSet set) const;
  // The values within a window, or nothing where more than `mostListed`
  // classes of pairs would be listed (the listing is then given up).
  std::optional<std::vector<Value>> listWithin(Window window, DigitSet set,
                                               std::size_t mostListed) const;
  Buckets describe(DigitSet set, std::span<const long double> cuts, const BucketWants& wants,
                   const std::function<Listing(unsigned)>& listingFor = {}) const;

  unsigned threads_;
  const std::atomic<bool>* stop_ = nullptr;
  ValueTables tables_;
  std::unique_ptr<ClassDescent> descent_;
};

}  // namespace ninefold
