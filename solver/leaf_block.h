#pragma once
// The 32 expressions that share their first seven digits and six signs,
// estimated at once: the last two signs and the two orders of the last two
// digits, from the estimate state after the seventh digit
// (solver/estimate_state.h). This is where the walk spends its time, so it
// is worked out in vectors of doubles, over the eight (seventh sign, order)
// pairs, for each last sign; the processor's widest vectors that the build
// knows are chosen at run time.

#include <bit>
#include <cstdint>

#include "solver/estimate_state.h"
#include "solver/walk_order.h"

namespace ninefold {

// Leaf i of a block ends as blockLeaf(i, ...) of solver/walk_order.h says:
// the walk's order.
inline constexpr int blockLeaves = 32;

// What the walk asks of each estimate: that it lie in [low, high] (a
// target's values, widened by the estimates' bound), or within `reach` of
// a whole number.
struct LeafCriterion {
  enum class Kind { interval, nearWhole } kind = Kind::interval;
  double low = 0, high = 0;
  double reach = 0;
};

// Estimates and flags are kept by the last sign, then the pair (the
// seventh sign and the order): slot = leaf % 4 × 8 + leaf / 4.
inline constexpr int slotOf(int leaf) { return leaf % 4 * 8 + leaf / 4; }

struct LeafBlock {
  double estimate[blockLeaves];  // by slot
  std::uint32_t selected = 0;    // bit slotOf(leaf): the leaf meets the criterion
  std::uint32_t clean = 0;       // bit slotOf(leaf): its estimate is its exact result
                                 // (worked out for nearWhole only)

  double estimateOf(int leaf) const { return estimate[slotOf(leaf)]; }
  bool isSelected(int leaf) const { return (selected >> slotOf(leaf)) & 1; }
  bool isClean(int leaf) const { return (clean >> slotOf(leaf)) & 1; }

  // Calls visit(leaf) for each selected leaf, in the walk's order.
  template <class Visit>
  void forEachSelected(Visit&& visit) const {
    if (selected == 0) return;
    for (int leaf = 0; leaf < blockLeaves; ++leaf) {
      if (isSelected(leaf)) visit(leaf);
    }
  }

  // The same in the order of the slots, which is quicker where the order
  // does not matter.
  template <class Visit>
  void forEachSelectedInAnyOrder(Visit&& visit) const {
    for (std::uint32_t bits = selected; bits != 0; bits &= bits - 1) {
      const int slot = std::countr_zero(bits);
      visit(slot % 8 * 4 + slot / 8);
    }
  }
};

// The processor's vectors a block is worked out in.
enum class LeafVectors { portable, sse2, avx2 };

// The widest this build and processor have.
LeafVectors bestLeafVectors();

// Fills `block` for the state after the seventh digit and the two digits
// left (lower first).
void estimateBlock(const EstimateState& state, int lowerDigit, int higherDigit,
                   const LeafCriterion& criterion, LeafBlock& block,
                   LeafVectors vectors = bestLeafVectors());

// The same leaves one at a time, by the state's own steps: what the
// vectors must agree with.
void estimateBlockOneByOne(const EstimateState& state, int lowerDigit, int higherDigit,
                           const LeafCriterion& criterion, LeafBlock& block);

}  // namespace ninefold
