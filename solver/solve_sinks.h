#pragma once
// What a walk over the space (search/space_walk.h) does with each
// expression for ninefold-solve: count those whose text is the target, or
// tally the whole numbers. Each worker thread has its own sink.

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "solver/space_walk.h"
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

// The expressions whose text is the target: counted, and listed when asked.
class TargetSink : public CheckpointedSink {
 public:
  TargetSink(const TextInterval& values, WalkControl& control)
      : CheckpointedSink(control),
        values_(values),
        lowEstimate_(values.low - estimateBound),
        highEstimate_(values.high + estimateBound) {}

  // Where the matching expressions go, one per line; none: only counted.
  void listInto(std::string* list) { list_ = list; }

  template <class Fold>
  void result(const Fold& fold, const char* expression) {
    ++unreported_;
    const long double estimate = fold.estimate();
    if (estimate < lowEstimate_ || estimate > highEstimate_) return;
    const long double value = fold.exact();
    if (value < values_.low || value > values_.high) return;
    ++matches_;
    if (list_) list_->append(expression, expressionLength).push_back('\n');
  }

  std::uint64_t matches() const { return matches_; }

 private:
  TextInterval values_;
  long double lowEstimate_, highEstimate_;
  std::string* list_ = nullptr;
  std::uint64_t matches_ = 0;
};

// How often each whole number is a result text, and how many results are
// not whole numbers.
class WholeTally {
 public:
  void add(std::int64_t whole) {
    if (whole >= -valueBound && whole <= valueBound) {
      ++counts_[static_cast<std::size_t>(whole + valueBound)];
    } else {
      ++outside_[whole];
    }
  }
  void addNotWhole() { ++notWhole_; }
  void merge(const WholeTally& other);

  // Every whole number reached, with its count, in increasing order.
  std::vector<std::pair<std::int64_t, std::uint64_t>> entries() const;
  std::uint64_t notWhole() const { return notWhole_; }

 private:
  // Every value stays below valueBound; others are kept all the same.
  std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(2 * valueBound + 1);
  std::map<std::int64_t, std::uint64_t> outside_;
  std::uint64_t notWhole_ = 0;
};

class WholeSink : public CheckpointedSink {
 public:
  explicit WholeSink(WalkControl& control) : CheckpointedSink(control) {}

  template <class Fold>
  void result(const Fold& fold, const char*) {
    ++unreported_;
    // An estimate further than this from every whole number is not one.
    constexpr long double reach = estimateBound + wholeTextReach;
    const long double estimate = fold.estimate();
    const long double off = estimate - nearestWhole(estimate);
    if (off > reach || off < -reach) {
      tally_.addNotWhole();
    } else if (const auto whole = wholeNumberWritten(fold.exact())) {
      tally_.add(*whole);
    } else {
      tally_.addNotWhole();
    }
  }

  const WholeTally& tally() const { return tally_; }

 private:
  WholeTally tally_;
};

}  // namespace ninefold
