#pragma once
// A walk over every expression of the space that begins with a given
// prefix, each visited once, with the evaluator's own arithmetic but
// without its texts (solver/open_folds.h).
//
// The walk goes from left to right and carries the open folds, so the work
// of a common prefix is done once for all the expressions that share it.
// The first six digits are walked with the exact folds. From there on,
// where the work is done billions of times, the walk estimates
// (solver/estimate_state.h): the seventh digit one state at a time, then
// the last two signs and digits as blocks of 32 leaves worked out in
// vectors (solver/leaf_block.h). The sink looks at the estimates, and the
// exact result is worked out only for the leaves it asks for, from the
// exact folds after the sixth digit.
//
// Expressions come in byte order: digits in increasing order at each
// position, signs in the order * + - /.

#include <bit>
#include <cstddef>
#include <string_view>

#include "arithmetic/expression_shape.h"
#include "solver/estimate_state.h"
#include "solver/leaf_block.h"
#include "solver/open_folds.h"
#include "solver/walk_order.h"

namespace ninefold {

// The leaves of one block, as the sink sees them: each leaf's expression
// and its exact result, on request.
class BlockLeaves {
 public:
  BlockLeaves(char* expression, const OpenFolds& base, std::size_t baseEnd, int lowerDigit,
              int higherDigit)
      : expression_(expression),
        base_(base),
        baseEnd_(baseEnd),
        lowerDigit_(lowerDigit),
        higherDigit_(higherDigit) {}

  // The leaf's expression (expressionLength characters, not terminated),
  // valid until the next leaf is asked for.
  const char* expression(int leaf) {
    const BlockLeaf last = blockLeaf(leaf, lowerDigit_, higherDigit_);
    expression_[13] = last.seventhSign;
    expression_[14] = static_cast<char>('0' + last.eighthDigit);
    expression_[15] = last.eighthSign;
    expression_[16] = static_cast<char>('0' + last.ninthDigit);
    return expression_;
  }

  // The result the evaluator's text is written from.
  long double exact(int leaf) {
    expression(leaf);
    return resultOf(replay(base_, expression_, baseEnd_, expressionLength));
  }

 private:
  char* expression_;
  const OpenFolds& base_;
  std::size_t baseEnd_;
  int lowerDigit_, higherDigit_;
};

// Sink:
//   const LeafCriterion& criterion() const: which estimates it wants to
//     look at, asked at every block, so it may narrow as the walk goes;
//   template <class Leaves> void block(const LeafBlock&, Leaves&): 32
//     leaves, with Leaves as BlockLeaves;
//   void exactLeaf(long double exact, const char* expression): one leaf
//     worked out exactly (under prefixes longer than seven digits);
//   bool checkpoint(): asked now and then, false to stop the walk.
template <class Sink>
class SpaceWalk {
 public:
  explicit SpaceWalk(Sink& sink, LeafVectors vectors = bestLeafVectors())
      : sink_(sink), vectors_(vectors) {}

  // `prefix` must be a well-formed beginning of an expression (see
  // prefixFault). Returns false when the sink stopped the walk.
  bool walk(std::string_view prefix) {
    unsigned remaining = 0x3fe;  // bits 1 to 9: digits not yet placed
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      expression_[i] = prefix[i];
      if (i % 2 == 0) remaining &= ~(1u << (prefix[i] - '0'));
    }
    const OpenFolds open = replay(OpenFolds(), expression_, 0, prefix.size());
    const int placed = static_cast<int>((prefix.size() + 1) / 2);
    stopped_ = false;
    if (prefix.size() % 2 == 1) {
      visitSigns(open, placed, remaining);
    } else {
      visitDigits(open, placed, remaining);
    }
    return !stopped_;
  }

 private:
  static constexpr int checkpointDepth = 5;
  static constexpr int exactDepth = 6;  // digits walked with exact folds

  // After `placed` digits, the last one included in `open`.
  void visitSigns(const OpenFolds& open, int placed, unsigned remaining) {
    if (placed <= checkpointDepth && (stopped_ || !sink_.checkpoint())) {
      stopped_ = true;
      return;
    }
    if (placed >= exactDepth) {
      estimateFrom(open, placed, remaining);
      return;
    }
    const SharedClosings closings(open);
    forEachSign([&](auto sign) {
      expression_[2 * placed - 1] = sign();
      visitDigits(afterSign<sign()>(open, closings), placed, remaining);
    });
  }

  // After a sign, with `placed` digits before it.
  void visitDigits(const OpenFolds& open, int placed, unsigned remaining) {
    for (int digit = 1; digit <= 9; ++digit) {
      if (!(remaining & (1u << digit))) continue;
      expression_[2 * placed] = static_cast<char>('0' + digit);
      visitSigns(afterDigit(open, digit), placed + 1, remaining & ~(1u << digit));
    }
  }

  // The rest of the expressions after the exact folds of `placed` digits.
  void estimateFrom(const OpenFolds& open, int placed, unsigned remaining) {
    base_ = open;
    baseEnd_ = static_cast<std::size_t>(2 * placed - 1);
    const EstimateState state = estimateStateOf(open);
    if (placed == exactDepth) {
      for (int s = 0; s < 4; ++s) {
        expression_[2 * placed - 1] = signsInWalkOrder[s];
        for (int digit = 1; digit <= 9; ++digit) {
          if (!(remaining & (1u << digit))) continue;
          expression_[2 * placed] = static_cast<char>('0' + digit);
          visitBlock(estimateAfter(state, signsInWalkOrder[s], digit), remaining & ~(1u << digit));
        }
      }
    } else if (placed == exactDepth + 1) {
      visitBlock(state, remaining);
    } else {
      visitExactly(open, placed, remaining);
    }
  }

  // After seven digits: the two left, each way round, with all the signs.
  void visitBlock(const EstimateState& state, unsigned remaining) {
    const int lower = std::countr_zero(remaining);
    const int higher = std::countr_zero(remaining & (remaining - 1));
    estimateBlock(state, lower, higher, sink_.criterion(), block_, vectors_);
    BlockLeaves leaves(expression_, base_, baseEnd_, lower, higher);
    sink_.block(block_, leaves);
  }

  // After eight or nine digits (a long prefix): each leaf exactly.
  void visitExactly(const OpenFolds& open, int placed, unsigned remaining) {
    if (placed == 9) {
      sink_.exactLeaf(resultOf(open), expression_);
      return;
    }
    const int last = std::countr_zero(remaining);
    const SharedClosings closings(open);
    forEachSign([&](auto sign) {
      expression_[2 * placed - 1] = sign();
      expression_[2 * placed] = static_cast<char>('0' + last);
      sink_.exactLeaf(resultOf(afterDigit(afterSign<sign()>(open, closings), last)), expression_);
    });
  }

  Sink& sink_;
  LeafVectors vectors_;
  char expression_[expressionLength] = {};
  OpenFolds base_;
  std::size_t baseEnd_ = 0;
  alignas(64) LeafBlock block_;  // the estimates on whole cache lines
  bool stopped_ = false;
};

}  // namespace ninefold
