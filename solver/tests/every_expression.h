#pragma once
// Every expression of a subspace, in the walk's order (byte order), handed
// to a test one at a time: the walk, with a sink that looks at every leaf
// and leaves the arithmetic to the test (the evaluator, as a rule).

#include <cmath>
#include <string_view>

#include "solver/space_walk.h"

namespace ninefold {

// visit(std::string_view expression) for each leaf.
template <class Visit>
struct EveryLeafSink {
  const LeafCriterion& criterion() const { return everything; }
  template <class Leaves>
  void block(const LeafBlock&, Leaves& leaves) {
    for (int leaf = 0; leaf < blockLeaves; ++leaf) exactLeaf(0, leaves.expression(leaf));
  }
  void exactLeaf(long double, const char* expression) {
    visit(std::string_view(expression, expressionLength));
  }
  bool checkpoint() { return true; }

  static constexpr LeafCriterion everything{LeafCriterion::Kind::interval, -HUGE_VAL, HUGE_VAL, 0};
  Visit& visit;
};

template <class Visit>
void forEveryExpression(std::string_view prefix, Visit visit) {
  EveryLeafSink<Visit> sink{visit};
  SpaceWalk<EveryLeafSink<Visit>> walk(sink);
  walk.walk(prefix);
}

}  // namespace ninefold
