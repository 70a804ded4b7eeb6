#pragma once
// What a walk over the space does for ninefold-solve --nearest X: find
// the values nearest to X (solver/nearest_values.h), and afterwards, for
// --list, list the expressions of those values.

#include <string>
#include <utility>
#include <vector>

#include "solver/nearest_values.h"
#include "solver/solve_sinks.h"

namespace ninefold {

// The walk looks at the leaves whose estimates may lie as near to X as the
// farthest value kept: at first all of them, then fewer and fewer as
// nearer values turn up.
class NearestSink : public TakingSink<NearestSink> {
 public:
  NearestSink(const Nearness& nearness, std::size_t count, WalkControl& control)
      : TakingSink(control), values_(nearness, count) {
    followValues();
  }

  const LeafCriterion& criterion() const { return criterion_; }
  const NearestValues& values() const { return values_; }

 private:
  friend TakingSink;
  void take(long double value, const char* expression) {
    if (values_.take(value, expression)) followValues();
  }
  void followValues() {
    const auto [low, high] = values_.window();
    criterion_ = estimatesWithin(low, high);
  }

  NearestValues values_;
  LeafCriterion criterion_;
};

// The expressions whose value is exactly one of some values, listed in a
// text of their own for each value: what --nearest --list writes.
class ValuesListSink : public TakingSink<ValuesListSink> {
 public:
  using List = std::vector<std::string>;  // one text a value, in the order given

  ValuesListSink(std::vector<long double> values, WalkControl& control);

  void listInto(List* lists) { lists_ = lists; }
  const LeafCriterion& criterion() const { return criterion_; }

 private:
  friend TakingSink;
  void take(long double value, const char* expression);

  std::vector<std::pair<long double, std::size_t>> byValue_;  // each value with its place
  LeafCriterion criterion_;
  List* lists_ = nullptr;
};

}  // namespace ninefold
