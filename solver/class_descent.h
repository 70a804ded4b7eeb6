#pragma once
// The one walk through the value classes that every question takes: the
// values of a node (the expressions of a level over a set of digits: their
// results, or the operand values their round trips give the fold above),
// cut at sorted points into buckets, and for each bucket what the question
// wants of the values in it: how many expressions, the lowest and the
// highest value, the first expression, or every value handed on.
//
// A node's values are those of the level below over the same set, and for
// each split of the set (solver/fold_grammar.h) those of every pair of an
// outer value of a kept side with an inner value of the other. For one
// outer value the result is monotone in the inner operand ("+" and "-"
// always, "/" because chains and products are positive), so the cuts
// become cuts of the inner side: among its table's values where it is
// kept, else among all doubles, and the inner side, a larger set, is
// described in turn. Every cut is placed by running the real fold and
// round trip at the edge, so every answer is exact.
//
// Work grows with the outer values times the buckets their results
// reach: a few cuts cost a pair of searches an outer value, many cuts at
// most every pair of values once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "arithmetic/double_rounding.h"
#include "solver/fold_grammar.h"
#include "solver/packed_text.h"
#include "solver/value_tables.h"

namespace ninefold {

// What a question asks of a node: its results, or their round trips.
struct ClassNode {
  bool operands;
  FoldLevel level;
  DigitSet set;
  bool led;  // its expressions begin with the tables' lead
};

// What a question wants of each bucket beyond its count.
struct BucketWants {
  bool extremes = false;  // the lowest and the highest value
  // By bucket: whether its count is wanted (none: every bucket's).
  std::vector<char> counted;
  // By bucket: whether its first expression is wanted, whether every value
  // in it is handed on (none: no bucket).
  std::vector<char> firsts, listed;
  // Instead of buckets (no cuts): every value that lies within `reach` of
  // a whole number once `offset` is added is handed on (bucket 0). The
  // whole-number tally asks this of the results, and of the operand values
  // of a larger set the offset that its outer value of a sum or difference
  // adds: a condition on one value each, which no search can serve.
  struct NearWhole {
    long double offset, reach;
    bool holds(long double value) const {
      const long double shifted = value + offset;
      const long double off = shifted - nearestWhole(shifted);
      return off <= reach && off >= -reach;
    }
  };
  std::optional<NearWhole> nearWhole;
  // The question's own end, beside Ctrl+C: once set, its descent returns
  // as soon as it can (a listing that grows too large is given up).
  const std::atomic<bool>* abandon = nullptr;
};

// The values of bucket j lie from cut j - 1 (bucket 0: from below all of
// them) up to, not including, cut j (the last: above all of them).
struct Buckets {
  Buckets(std::size_t cuts, const BucketWants& wants);

  std::size_t size() const { return count.size(); }
  // `expressions` more in bucket j, whose values lie from low to high.
  void add(std::size_t j, std::uint64_t expressions, long double low, long double high);
  // Another part's values over the same cuts.
  void merge(const Buckets& other);

  std::vector<std::uint64_t> count;
  std::vector<long double> lowest, highest;  // when wanted; +inf and -inf where empty
  std::vector<PackedText> first;             // when wanted; none where empty
};

// One value handed on from a listed bucket, with how many expressions of
// one part of the node give it and the first of them: the same value may
// come from several parts, and its first expression is the least of theirs.
struct ListedValue {
  long double value;
  std::uint64_t count;
  PackedText first;
};
using Listing = std::function<void(std::size_t bucket, const ListedValue&)>;

// A part of a result node that can be described apart from the others:
// one split at one level, or the product.
struct NodePart {
  FoldLevel level;
  DigitSet right;  // the split's last element; 0: the product
};

// The least result whose round trip reaches `operand` (±infinity for
// itself): the results below it are those whose operand values lie below
// `operand`.
long double lowestRoundingFrom(long double operand);

class ClassDescent {
 public:
  // stop: when set, the descent returns as soon as it can, its buckets unfinished.
  explicit ClassDescent(const ValueTables& tables, const std::atomic<bool>* stop = nullptr);

  // The parts of a result node, whose buckets add up to the node's.
  std::vector<NodePart> partsOf(const ClassNode& node) const;
  // One part's values between `cuts` (nondecreasing), added into `into`
  // (cuts.size() + 1 buckets, with what `wants` asks for); the listed
  // buckets' values go to `listing`.
  void describePart(const ClassNode& node, const NodePart& part, std::span<const long double> cuts,
                    const BucketWants& wants, Buckets& into, const Listing* listing) const;
  // All of a node's values.
  void describe(const ClassNode& node, std::span<const long double> cuts, const BucketWants& wants,
                Buckets& into, const Listing* listing) const;

 private:
  struct OneOuter;

  std::vector<DigitSet> splitsOf(const ClassNode& node) const;
  void describeTable(const ClassTable& table, std::span<const long double> cuts,
                     const BucketWants& wants, Buckets& into, const Listing* listing) const;
  void describeLargerOperands(const ClassNode& node, std::span<const long double> cuts,
                              const BucketWants& wants, Buckets& into,
                              const Listing* listing) const;
  void describeSplit(const ClassNode& node, DigitSet right, std::span<const long double> cuts,
                     const BucketWants& wants, Buckets& into, const Listing* listing) const;
  void describeProduct(const ClassNode& node, std::span<const long double> cuts,
                       const BucketWants& wants, Buckets& into, const Listing* listing) const;
  void throughTable(const OneOuter& outer, const ClassTable& inner,
                    std::span<const long double> cuts, const BucketWants& wants, Buckets& into,
                    const Listing* listing) const;
  void runTexts(const OneOuter& outer, const ClassTable& inner, std::size_t j, std::size_t first,
                std::size_t last, const BucketWants& wants, Buckets& into,
                const Listing* listing) const;
  void nearWholeThroughTable(const OneOuter& outer, const ClassTable& inner,
                             const BucketWants::NearWhole& nearWhole, const Listing& listing) const;
  void throughNode(const OneOuter& outer, const ClassNode& inner, std::span<const long double> cuts,
                   const BucketWants& wants, Buckets& into, const Listing* listing) const;
  std::vector<long double> cutsOfInner(const OneOuter& outer,
                                       std::span<const long double> cuts) const;
  void nearWholeThroughNode(const OneOuter& outer, const ClassNode& inner, const BucketWants& wants,
                            const Listing& listing) const;
  // The lowest and the highest operand value of a node that is not kept,
  // found once: its results beyond them need no cut of theirs.
  std::pair<double, double> rangeOf(const ClassNode& node) const;
  bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  bool stopped(const BucketWants& wants) const {
    return stopped() || (wants.abandon && wants.abandon->load(std::memory_order_relaxed));
  }

  const ValueTables& tables_;
  const std::atomic<bool>* stop_;
  mutable std::mutex rangesGuard_;
  mutable std::vector<std::optional<std::pair<double, double>>> ranges_;  // by led, level, set
};

// Describes a result node on up to `threads` threads, each part on one:
// the buckets of all of them; each thread hands its listed values to the
// listing `listingFor(thread)` makes (none: nothing is listed).
Buckets describeOnThreads(const ClassDescent& descent, const ClassNode& node,
                          std::span<const long double> cuts, const BucketWants& wants,
                          unsigned threads, const std::function<Listing(unsigned)>& listingFor);

}  // namespace ninefold
