#pragma once
// The kinds of vector a block of leaves can be worked out in on this
// processor, for the tests that hold each of them to the evaluator: the
// portable path always, and the widest one the processor has.

#include <vector>

#include "solver/leaf_block.h"

namespace ninefold {

inline std::vector<LeafVectors> vectorKindsHere() {
  std::vector<LeafVectors> kinds = {LeafVectors::portable};
  if (bestLeafVectors() != LeafVectors::portable) kinds.push_back(bestLeafVectors());
  return kinds;
}

}  // namespace ninefold
