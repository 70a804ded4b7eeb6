#pragma once
// Counting the space by value classes instead of visiting every expression.
//
// The passes give every result a grammar (solver/open_folds.h): the result
// is a left fold of groups with "+", a group a left fold of chains with "-",
// a chain a left fold of products with "/", a product the product of its
// digits. Each fold takes its operands as the round trips of the folds
// before it: the value of "X op Y" is ext(o(X') op o(Y)), where X' is all
// before the last sign of its level, Y the last element, and o the round
// trip (a single product's is itself). X' and Y lie over complementary sets
// of digits and are independent of each other, so the space's expressions
// over a set of digits are all pairs of expressions over a split of it.
//
// So, for each set of digits of up to keptDigits and each level,
// the distinct operand values its expressions take are kept once, sorted,
// with how many expressions take each (a product over W stands for |W|!
// orderings): the value classes. A question about a larger set splits it
// at its last element: one side is small enough to be kept; for
// each of its values, the values of the other side whose fold lands in the
// question's interval form an interval (every fold is monotone in each
// operand, "/" because chains are positive, and so is the round trip), and
// the other side is asked about that interval in turn, or looked up. Every
// edge is found by running the real fold and roundTrip, never by an
// estimate, so every count is exact.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace ninefold {

// A set of digits: bit d - 1 for digit d.
using DigitSet = unsigned;
inline constexpr DigitSet everyDigit = 0x1ff;

// The levels of the grammar, each the left fold of the one below it.
enum class FoldLevel { product, chain, group, sum };
inline constexpr int foldLevels = 4;

// The largest sets whose values are kept: larger ones are asked about by
// splitting them, and at least one side of every split of nine digits is
// then kept. Six is the quickest (fewer take longer to ask, more longer to
// build).
inline constexpr int keptDigitsForSpeed = 6;

// The extended results whose round trips lie in [low, high] (the round
// trip rises with the result), within the operands' bound: empty when
// low > high. A larger set is asked about these, so that its folds need no
// round trip at their edges.
struct ResultInterval {
  long double low, high;
};
ResultInterval resultsRoundingInto(long double low, long double high);

class ValueClasses {
 public:
  // The expressions of the whole space, or with lead from 1 to 9 only those
  // that begin with that digit. Builds the value classes (on `threads`
  // threads; the answers do not depend on it).
  // keptDigits: the largest sets kept, at least half the digits of any
  // set asked about (the tests keep fewer to reach deeper splits).
  explicit ValueClasses(int lead = 0, unsigned threads = 1, int keptDigits = keptDigitsForSpeed);

  // How many expressions have an extended result in [low, high]: of the
  // space, or of the expressions over a smaller set of digits (which must
  // hold the lead), as the tests ask.
  std::uint64_t count(long double low, long double high, DigitSet set = everyDigit) const;

  // The highest result below `bound`, and the lowest above it, if any.
  std::optional<long double> highestBelow(long double bound, DigitSet set = everyDigit) const;
  std::optional<long double> lowestAbove(long double bound, DigitSet set = everyDigit) const;
  // The `wanted` distinct results nearest `bound` from it on (direction
  // +1) or down from it (-1), the bound included, nearest first.
  std::vector<long double> nearest(long double bound, int direction, std::size_t wanted,
                                   DigitSet set = everyDigit) const;

  // The first expression in byte order whose extended result is exactly
  // `value`, if any: of the space (or over a smaller set of digits).
  std::optional<std::string> firstExpression(long double value, DigitSet set = everyDigit) const;

  // The operand values of a kept set at a level, sorted, and how
  // many expressions take each: for the tests.
  struct Class {
    double value;
    std::uint64_t count;
  };
  std::vector<Class> classesOf(FoldLevel level, DigitSet set, bool led = false) const;

 private:
  struct Table {
    std::vector<double> values;
    std::vector<std::uint64_t> countBelow;  // countBelow[i]: the expressions of values[0, i)
  };
  // What a question asks of a fold's result: the result itself (of the
  // whole expression) or its round trip (an operand of the fold above).
  enum class Asked { result, operand };
  class NearestFew;
  struct Interval {
    long double low, high;
  };

  bool kept(FoldLevel level, DigitSet set) const;
  const Table* keptTable(FoldLevel level, DigitSet set, bool led) const;
  const Table& table(FoldLevel level, DigitSet set, bool led) const;
  using FirstTexts = std::map<std::tuple<bool, int, DigitSet, bool, long double, long double>,
                              std::optional<std::string>>;
  std::optional<std::string> first(Asked asked, FoldLevel level, DigitSet set, bool led,
                                   Interval within, FirstTexts& memo) const;
  void build(unsigned threads);
  Table built(FoldLevel level, DigitSet set, bool led) const;

  std::uint64_t count(Asked asked, FoldLevel level, DigitSet set, bool led, Interval within) const;
  std::uint64_t countSplit(Asked asked, FoldLevel level, DigitSet left, DigitSet right, bool led,
                           Interval within) const;
  // The results (or operand values) nearest `bound` on its side in a
  // direction (+1: from it upwards, -1: downwards), the bound included.
  // `limit`: the farthest that may be found at all.
  std::vector<long double> nearest(Asked asked, FoldLevel level, DigitSet set, bool led,
                                   long double bound, int direction, std::size_t wanted,
                                   long double limit) const;
  void nearestSplit(Asked asked, FoldLevel level, DigitSet left, DigitSet right, bool led,
                    long double bound, int direction, NearestFew& few) const;

  int lead_;
  DigitSet leadSet_;  // the lead's bit, 0 for none
  int keptDigits_;
  std::vector<Table> tables_[2];  // by led, then level × 512 + set
};

}  // namespace ninefold
