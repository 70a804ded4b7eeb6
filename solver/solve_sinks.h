#pragma once
// What a walk over the space (solver/space_walk.h) does with each
// expression for ninefold-solve: count those whose text is the target (and
// note the texts nearest to it below and above), list them, or tally the
// whole numbers. The values nearest to a number (--nearest) have sinks of
// their own (solver/nearest_sinks.h). Each worker thread has its own sink.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/expression_shape.h"
#include "solver/leaf_block.h"
#include "solver/open_folds.h"
#include "solver/target_text.h"
#include "solver/whole_number.h"

namespace ninefold {

// Shared by the workers of one run.
struct WalkControl {
  std::atomic<std::uint64_t> visited{0};  // for the progress display
  std::atomic<bool> stop{false};
};

// Counts the expressions visited and hands the count over now and then.
// Each worker's sink is written at every expression: a cache line of its
// own keeps the workers from slowing each other down (the sinks sit side by
// side in one vector).
class alignas(64) CheckpointedSink {
 public:
  explicit CheckpointedSink(WalkControl& control) : control_(control) {}
  bool checkpoint() {
    flush();
    return !control_.stop.load(std::memory_order_relaxed);
  }
  void flush() {
    control_.visited.fetch_add(unreported_, std::memory_order_relaxed);
    unreported_ = 0;
  }

 protected:
  std::uint64_t unreported_ = 0;

 private:
  WalkControl& control_;
};

// A sink that takes the exact result of every leaf its criterion picks,
// with the leaf's expression, in the walk's order (byte order):
// Derived::take(long double value, const char* expression).
template <class Derived>
class TakingSink : public CheckpointedSink {
 public:
  using CheckpointedSink::CheckpointedSink;

  template <class Leaves>
  void block(const LeafBlock& block, Leaves& leaves) {
    unreported_ += blockLeaves;
    block.forEachSelected(
        [&](int leaf) { derived().take(leaves.exact(leaf), leaves.expression(leaf)); });
  }

  void exactLeaf(long double value, const char* expression) {
    ++unreported_;
    derived().take(value, expression);
  }

 private:
  Derived& derived() { return static_cast<Derived&>(*this); }
};

// The walk's criterion for the exact results in [low, high]: the interval
// widened by the estimates' bound and rounded outwards to doubles, the
// estimates' precision.
inline LeafCriterion estimatesWithin(long double low, long double high) {
  LeafCriterion criterion;
  criterion.low = std::nextafter(static_cast<double>(low - estimateBound), -HUGE_VAL);
  criterion.high = std::nextafter(static_cast<double>(high + estimateBound), HUGE_VAL);
  return criterion;
}

// The result text nearest to a target's values on one side of them, with
// how many expressions have it.
struct NeighbourText {
  std::string text;
  TextInterval values;  // of that text
  std::uint64_t count = 0;
};

// The nearest result texts below and above a target's values that a walk
// met: what a target that nothing reaches comes nearest to.
struct NeighbourTexts {
  std::optional<NeighbourText> below, above;

  // Another worker's: the nearer text of each side, counted over both.
  void merge(const NeighbourTexts& other);
};

// The expressions whose text is the target: counted, and listed when asked.
// The walk's estimates pick the leaves whose exact result may lie in the
// target's interval, or between it and the nearest texts met below and
// above it (at first anywhere, then nearer and nearer as they are met); the
// exact result decides.
class TargetSink : public TakingSink<TargetSink> {
 public:
  using List = std::string;

  TargetSink(const TextInterval& values, char decimalSeparator, WalkControl& control)
      : TakingSink(control), values_(values), separator_(decimalSeparator) {
    followNeighbours();
  }

  // Where the matching expressions go, one per line; none: only counted.
  void listInto(std::string* list) { list_ = list; }

  const LeafCriterion& criterion() const { return criterion_; }

  std::uint64_t matches() const { return matches_; }
  const NeighbourTexts& neighbours() const { return neighbours_; }

 private:
  friend TakingSink;
  void take(long double value, const char* expression) {
    if (value < values_.low) {
      noteNeighbour(value, neighbours_.below, -1);
    } else if (value > values_.high) {
      noteNeighbour(value, neighbours_.above, +1);
    } else {
      ++matches_;
      if (list_) list_->append(expression, expressionLength).push_back('\n');
    }
  }

  // A value on the side `direction` (-1 below, +1 above) of the target's.
  // Texts lie side by side in the order of their values, so a value beyond
  // the nearest text's is farther, one within it has that text, and any
  // other has a nearer text, of which it is the first met.
  void noteNeighbour(long double value, std::optional<NeighbourText>& nearest, int direction);

  void followNeighbours() {
    criterion_ = estimatesWithin(neighbours_.below ? neighbours_.below->values.low : -HUGE_VALL,
                                 neighbours_.above ? neighbours_.above->values.high : HUGE_VALL);
  }

  TextInterval values_;
  char separator_;
  NeighbourTexts neighbours_;
  LeafCriterion criterion_;
  std::string* list_ = nullptr;
  std::uint64_t matches_ = 0;
};

// How often each whole number is a result text, and how many results are
// not whole numbers.
class WholeTally {
 public:
  void add(std::int64_t whole, std::uint64_t count = 1) {
    wholes_ += count;
    if (whole >= -valueBound && whole <= valueBound) {
      counts_[static_cast<std::size_t>(whole + valueBound)] += count;
    } else {
      outside_[whole] += count;
    }
  }
  // Results looked at, whole or not.
  void addResults(std::uint64_t count) { results_ += count; }
  void merge(const WholeTally& other);

  // Every whole number reached, with its count, in increasing order.
  std::vector<std::pair<std::int64_t, std::uint64_t>> entries() const;
  std::uint64_t notWhole() const { return results_ - wholes_; }

 private:
  // Every value stays below valueBound; others are kept all the same.
  std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(2 * valueBound + 1);
  std::map<std::int64_t, std::uint64_t> outside_;
  std::uint64_t results_ = 0;
  std::uint64_t wholes_ = 0;
};

// The walk's estimates pick the leaves whose results lie next to a whole
// number; those are whole exactly when their text is. A clean leaf's
// estimate is its exact result (solver/estimate_state.h), and a clean
// value that near a whole number is that whole number; the others are
// worked out exactly.
class WholeSink : public CheckpointedSink {
 public:
  // An estimate further than this from every whole number is not one.
  static constexpr LeafCriterion nearWhole{LeafCriterion::Kind::nearWhole, 0, 0,
                                           static_cast<double>(estimateBound + wholeTextReach)};

  explicit WholeSink(WalkControl& control) : CheckpointedSink(control) {}

  const LeafCriterion& criterion() const { return nearWhole; }

  template <class Leaves>
  void block(const LeafBlock& block, Leaves& leaves) {
    unreported_ += blockLeaves;
    tally_.addResults(blockLeaves);
    block.forEachSelectedInAnyOrder([&](int leaf) {
      if (block.isClean(leaf)) {
        tally_.add(static_cast<std::int64_t>(block.estimateOf(leaf)));
      } else if (const auto whole = wholeNumberWritten(leaves.exact(leaf))) {
        tally_.add(*whole);
      }
    });
  }

  void exactLeaf(long double value, const char*) {
    ++unreported_;
    tally_.addResults(1);
    if (const auto whole = wholeNumberWritten(value)) tally_.add(*whole);
  }

  const WholeTally& tally() const { return tally_; }

 private:
  WholeTally tally_;
};

}  // namespace ninefold
