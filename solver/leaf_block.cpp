/*
 * Works out the 32 endings of a seven-digit prefix at once and marks those that meet a criterion.
 * One kernel text is included up to three times, each time in its own namespace and with its own
 * macros, giving a separate estimate function for each vector set. bestLeafVectors asks the
 * processor which of these it can run, and estimateBlock passes the call to that one.
 * estimateBlockOneByOne fills the same block through estimateAfter, leaf by leaf, as the reference
 * for the vectors.
 */
#include "solver/leaf_block.h"

#include <array>

namespace ninefold {
namespace {

// Two doubles a vector: plain SSE2 on x86-64; on i686 the compiler makes
// x87 code of it, which any processor runs.
namespace portable {
#define LEAF_LANES 2
#define LEAF_HAS_ROUND 0
#if defined(__SSE2__)
#define LEAF_HAS_SIGN_BITS 1
#define LEAF_SIGN_BITS __builtin_ia32_movmskpd
#else
// Without SSE2 there is no movmskpd to name, so LEAF_SIGN_BITS stays undefined here; the #undef
// below is harmless all the same.
#define LEAF_HAS_SIGN_BITS 0
#endif
#include "solver/leaf_block_kernel.inc"
#undef LEAF_SIGN_BITS
#undef LEAF_HAS_SIGN_BITS
#undef LEAF_ROUND
#undef LEAF_HAS_ROUND
#undef LEAF_LANES
}  // namespace portable

// GCC cannot keep 32-byte stack slots aligned on 64-bit Windows (its bug
// 54412), so the Windows builds leave AVX2 out; on i686 SSE2 is chosen at
// run time, as not every processor the old Windows versions run on has it.
#if defined(__i386__)
#define NINEFOLD_LEAF_SSE2 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("sse2")
#endif
namespace sse2 {
#define LEAF_LANES 2
#define LEAF_HAS_ROUND 0
#define LEAF_HAS_SIGN_BITS 1
#define LEAF_SIGN_BITS __builtin_ia32_movmskpd
#include "solver/leaf_block_kernel.inc"
#undef LEAF_SIGN_BITS
#undef LEAF_HAS_SIGN_BITS
#undef LEAF_ROUND
#undef LEAF_HAS_ROUND
#undef LEAF_LANES
}  // namespace sse2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
// Set under the same condition as the namespace, so the choice and the dispatch below name
// avx2::estimate only in builds that have it.
#define NINEFOLD_LEAF_AVX2 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
#define LEAF_LANES 4
#define LEAF_HAS_ROUND 1
#define LEAF_ROUND(value) __builtin_ia32_roundpd256(value, 0x08)  // to nearest, quietly
#define LEAF_HAS_SIGN_BITS 1
#define LEAF_SIGN_BITS __builtin_ia32_movmskpd256
#include "solver/leaf_block_kernel.inc"
#undef LEAF_SIGN_BITS
#undef LEAF_HAS_SIGN_BITS
#undef LEAF_ROUND
#undef LEAF_HAS_ROUND
#undef LEAF_LANES
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

}  // namespace

// Tries the widest set first. On x86-64 without AVX2 the answer is portable, which is already
// built with SSE2 there.
LeafVectors bestLeafVectors() {
#if defined(NINEFOLD_LEAF_AVX2)
  if (__builtin_cpu_supports("avx2")) return LeafVectors::avx2;
#endif
#if defined(NINEFOLD_LEAF_SSE2)
  if (__builtin_cpu_supports("sse2")) return LeafVectors::sse2;
#endif
  return LeafVectors::portable;
}

// A set that this build leaves out falls to the default and runs as portable. A set that is built
// in is run without asking the processor again, so a caller naming one must know that the
// processor has it.
void estimateBlock(const EstimateState& state, int lowerDigit, int higherDigit,
                   const LeafCriterion& criterion, LeafBlock& block, LeafVectors vectors) {
  switch (vectors) {
#if defined(NINEFOLD_LEAF_AVX2)
    case LeafVectors::avx2:
      avx2::estimate(state, lowerDigit, higherDigit, criterion, block);
      return;
#endif
#if defined(NINEFOLD_LEAF_SSE2)
    case LeafVectors::sse2:
      sse2::estimate(state, lowerDigit, higherDigit, criterion, block);
      return;
#endif
    default: portable::estimate(state, lowerDigit, higherDigit, criterion, block);
  }
}

void estimateBlockOneByOne(const EstimateState& state, int lowerDigit, int higherDigit,
                           const LeafCriterion& criterion, LeafBlock& block) {
  block.selected = 0;
  block.clean = 0;
  for (int leaf = 0; leaf < blockLeaves; ++leaf) {
    const BlockLeaf ending = blockLeaf(leaf, lowerDigit, higherDigit);
    // The state after the seventh digit takes the last two signs and digits in turn; the second
    // step needs the chain left by the first.
    const EstimateState last =
        estimateAfter(estimateAfter(state, ending.seventhSign, ending.eighthDigit),
                      ending.eighthSign, ending.ninthDigit);
    const double result = last.base + last.groupSign * last.closedChain();
    // estimateAfter checks a quotient only when a later sign closes its chain, so the one still
    // open at the end is checked here.
    const bool clean = last.clean && (!last.hasChain || isClean(last.closedChain()));
    const int slot = slotOf(leaf);
    block.estimate[slot] = result;
    bool selected;
    if (criterion.kind == LeafCriterion::Kind::interval) {
      selected = result >= criterion.low && result <= criterion.high;
    } else {
      // Rounds to the nearest whole number by truncating after adding a half away from zero: 2.7
      // becomes 3.2, then 3, and -2.7 becomes -3.2, then -3.
      const double whole =
          static_cast<double>(static_cast<long long>(result + (result >= 0 ? 0.5 : -0.5)));
      selected = result - whole <= criterion.reach && result - whole >= -criterion.reach;
      if (clean) block.clean |= 1u << slot;
    }
    if (selected) block.selected |= 1u << slot;
  }
}

}  // namespace ninefold
