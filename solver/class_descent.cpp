#include "solver/class_descent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

#include "arithmetic/round_trip.h"
#include "arithmetic/x87_precision.h"
#include "solver/double_keys.h"
#include "solver/table_runs.h"

namespace ninefold {
namespace {

using table_runs::bucketOf;

constexpr long double infinity = HUGE_VALL;

// A round trip moves a result by less than 5.2e-15 of it, under 2e-9 at
// the operands' bound: the results as near a whole number as that more,
// for their operand values to be near one.
constexpr long double roundTripReach = 4e-9L;
// An offset's own rounding, far below what the reach allows for.
constexpr long double offsetRounding = 1e-12L;

// What is wanted of buckets [first, first + buckets) of a question, for
// the inner side that holds them, in its order (reversed where mirrored).
BucketWants slicedWants(const BucketWants& wants, std::size_t first, std::size_t buckets,
                        bool mirrored) {
  BucketWants sliced;
  sliced.extremes = wants.extremes;
  sliced.abandon = wants.abandon;
  auto slice = [&](const std::vector<char>& flags, std::vector<char>& into) {
    if (flags.empty()) return;
    into.resize(buckets);
    for (std::size_t i = 0; i < buckets; ++i) {
      into[i] = flags[first + (mirrored ? buckets - 1 - i : i)];
    }
  };
  slice(wants.counted, sliced.counted);
  slice(wants.firsts, sliced.firsts);
  slice(wants.listed, sliced.listed);
  return sliced;
}

bool flagged(const std::vector<char>& flags, std::size_t bucket) {
  return !flags.empty() && flags[bucket];
}

}  // namespace

// The round trip moves a value by at most half a unit of its fifteenth
// digit, about 5e-15 of it, so the edge lies near the operand itself.
long double lowestRoundingFrom(long double operand) {
  if (std::isinf(operand)) return operand;
  // Where the first step would be below it (near zero), thousands of steps
  // would be taken before one reaches an operand value's scale.
  constexpr long double smallestStep = 1e-300L;
  const long double step = std::max(std::fabs(operand) * 1e-16L, smallestStep);
  return lowestExtendedWhere([&](long double v) { return roundTrip(v) >= operand; }, operand, step);
}

Buckets::Buckets(std::size_t cuts, const BucketWants& wants) : count(cuts + 1) {
  if (wants.extremes) {
    lowest.assign(cuts + 1, infinity);
    highest.assign(cuts + 1, -infinity);
  }
  if (!wants.firsts.empty()) first.assign(cuts + 1, PackedText::none());
}

void Buckets::add(std::size_t j, std::uint64_t expressions, long double low, long double high) {
  count[j] += expressions;
  if (lowest.empty()) return;
  // Stored only where they move, as they seldom do: a run's extended
  // values are slow to write back (7% of many targets' time).
  if (low < lowest[j]) lowest[j] = low;
  if (high > highest[j]) highest[j] = high;
}

void Buckets::merge(const Buckets& other) {
  for (std::size_t j = 0; j < count.size(); ++j) count[j] += other.count[j];
  for (std::size_t j = 0; j < lowest.size(); ++j) {
    lowest[j] = std::min(lowest[j], other.lowest[j]);
    highest[j] = std::max(highest[j], other.highest[j]);
  }
  for (std::size_t j = 0; j < first.size(); ++j) first[j] = std::min(first[j], other.first[j]);
}

// One outer value of a split: the result as the inner operand moves.
struct ClassDescent::OneOuter {
  char sign;
  double value;
  std::uint64_t count;
  PackedText first;
  bool innerLeft;   // the inner operand is the fold's left one
  int rightLength;  // the characters of the split's right part

  long double result(double inner) const {
    return innerLeft ? fold(sign, inner, value) : fold(sign, value, inner);
  }
  // "+" rises with either operand, "-" and "/" with the left one and fall
  // with the right one (every chain and product being positive).
  bool rises() const { return innerLeft || sign == '+'; }
  // About the inner operand whose result is `wanted`, where to start looking.
  long double innerNear(long double wanted) const {
    switch (sign) {
      case '+': return wanted - value;
      case '-': return innerLeft ? wanted + value : value - wanted;
      default: return wanted * value;  // the inner one on the left (the right side is a product)
    }
  }
  // The first text of a pair; none where the tables keep no texts.
  PackedText text(PackedText inner) const {
    if (first.isNone()) return first;
    return innerLeft ? joined(inner, sign, first, rightLength)
                     : joined(first, sign, inner, rightLength);
  }
};

ClassDescent::ClassDescent(const ValueTables& tables, const std::atomic<bool>* stop)
    : tables_(tables), stop_(stop), ranges_(2 * foldLevels * digitSets) {}

std::pair<double, double> ClassDescent::rangeOf(const ClassNode& node) const {
  const std::size_t slot =
      (node.led * foldLevels + static_cast<std::size_t>(node.level)) * digitSets + node.set;
  {
    const std::lock_guard<std::mutex> lock(rangesGuard_);
    if (ranges_[slot]) return *ranges_[slot];
  }
  // Worked out outside the lock (it takes the ranges of larger sets in
  // turn); two threads may both work one out, to the same end.
  BucketWants extremes;
  extremes.extremes = true;
  Buckets all(0, extremes);
  describe(node, {}, extremes, all, nullptr);
  const std::pair<double, double> range(static_cast<double>(all.lowest[0]),
                                        static_cast<double>(all.highest[0]));
  if (stopped()) return range;
  const std::lock_guard<std::mutex> lock(rangesGuard_);
  ranges_[slot] = range;
  return range;
}

// The last elements of a node's splits at its level: every nonempty
// proper part of its set, but those that hold the lead where its
// expressions begin with it.
std::vector<DigitSet> ClassDescent::splitsOf(const ClassNode& node) const {
  std::vector<DigitSet> rights;
  for (DigitSet right = (node.set - 1) & node.set; right != 0; right = (right - 1) & node.set) {
    if (node.led && (right & tables_.leadSet())) continue;  // the lead comes first
    rights.push_back(right);
  }
  return rights;
}

std::vector<NodePart> ClassDescent::partsOf(const ClassNode& node) const {
  if (node.operands) throw std::logic_error("only a node's results come in parts");
  std::vector<NodePart> parts;
  for (auto level = static_cast<int>(node.level); level > 0; --level) {
    const auto at = static_cast<FoldLevel>(level);
    for (const DigitSet right : splitsOf({false, at, node.set, node.led})) {
      parts.push_back({at, right});
    }
  }
  parts.push_back({FoldLevel::product, 0});
  return parts;
}

void ClassDescent::describePart(const ClassNode& node, const NodePart& part,
                                std::span<const long double> cuts, const BucketWants& wants,
                                Buckets& into, const Listing* listing) const {
  const ClassNode at{false, part.level, node.set, node.led};
  if (part.right == 0) {
    describeProduct(at, cuts, wants, into, listing);
  } else {
    describeSplit(at, part.right, cuts, wants, into, listing);
  }
}

void ClassDescent::describe(const ClassNode& node, std::span<const long double> cuts,
                            const BucketWants& wants, Buckets& into, const Listing* listing) const {
  if (node.operands) {
    if (const ClassTable* table = tables_.keptTable(node.level, node.set, node.led)) {
      describeTable(*table, cuts, wants, into, listing);
    } else {
      describeLargerOperands(node, cuts, wants, into, listing);
    }
    return;
  }
  for (const NodePart& part : partsOf(node)) {
    if (stopped(wants)) return;
    describePart(node, part, cuts, wants, into, listing);
  }
}

// A kept table's values themselves.
void ClassDescent::describeTable(const ClassTable& table, std::span<const long double> cuts,
                                 const BucketWants& wants, Buckets& into,
                                 const Listing* listing) const {
  auto hand = [&](std::size_t j, std::size_t a) {
    if (flagged(wants.firsts, j)) into.first[j] = std::min(into.first[j], table.firstOf(a));
    if (listing && (wants.nearWhole || flagged(wants.listed, j))) {
      (*listing)(j, {table.values[a], table.countOf(a), table.firstOf(a)});
    }
  };
  if (wants.nearWhole) {
    for (std::size_t a = 0; a < table.size(); ++a) {
      if (wants.nearWhole->holds(table.values[a])) hand(0, a);
    }
    return;
  }
  const auto begin = table.values.begin();
  auto firstFrom = [&](long double cut) {
    return static_cast<std::size_t>(
        std::lower_bound(begin, table.values.end(), cut,
                         [](double v, long double x) { return v < x; }) -
        begin);
  };
  for (std::size_t j = 0, from = 0; j <= cuts.size(); ++j) {
    const std::size_t to = std::max(from, j == cuts.size() ? table.size() : firstFrom(cuts[j]));
    if (to == from) continue;
    into.add(j, table.countOf(from, to), table.values[from], table.values[to - 1]);
    for (std::size_t a = from; a < to; ++a) hand(j, a);
    from = to;
  }
}

// A larger set's operand values: those of the level below over it (its
// expressions, that round trip to themselves), and the round trips of its
// splits' results, each cut becoming the lowest result that rounds to it
// or above.
void ClassDescent::describeLargerOperands(const ClassNode& node, std::span<const long double> cuts,
                                          const BucketWants& wants, Buckets& into,
                                          const Listing* listing) const {
  describe({true, below(node.level), node.set, node.led}, cuts, wants, into, listing);
  std::vector<long double> resultCuts(cuts.size());
  std::transform(cuts.begin(), cuts.end(), resultCuts.begin(), lowestRoundingFrom);
  const Listing operands = [&](std::size_t bucket, const ListedValue& result) {
    (*listing)(bucket, {roundTrip(result.value), result.count, result.first});
  };
  BucketWants resultWants = wants;
  if (wants.nearWhole) resultWants.nearWhole->reach += roundTripReach;
  Buckets results(cuts.size(), wants);
  const ClassNode resultNode{false, node.level, node.set, node.led};
  for (const DigitSet right : splitsOf(resultNode)) {
    if (stopped(wants)) return;
    describeSplit(resultNode, right, resultCuts, resultWants, results,
                  listing ? &operands : nullptr);
  }
  for (std::size_t j = 0; j < results.lowest.size(); ++j) {
    if (results.count[j] == 0) continue;
    results.lowest[j] = roundTrip(results.lowest[j]);
    results.highest[j] = roundTrip(results.highest[j]);
  }
  into.merge(results);
}

void ClassDescent::describeProduct(const ClassNode& node, std::span<const long double> cuts,
                                   const BucketWants& wants, Buckets& into,
                                   const Listing* listing) const {
  const double value = productOf(node.set);
  const ListedValue product{value, productCount(node.set, node.led),
                            firstProductText(node.set, node.led ? tables_.lead() : 0)};
  if (wants.nearWhole) {
    if (wants.nearWhole->holds(value)) (*listing)(0, product);
    return;
  }
  const std::size_t j = bucketOf(cuts, value, 0);
  into.add(j, product.count, value, value);
  if (flagged(wants.firsts, j)) into.first[j] = std::min(into.first[j], product.first);
  if (listing && flagged(wants.listed, j)) (*listing)(j, product);
}

void ClassDescent::describeSplit(const ClassNode& node, DigitSet right,
                                 std::span<const long double> cuts, const BucketWants& wants,
                                 Buckets& into, const Listing* listing) const {
  const DigitSet left = node.set & ~right;
  const ClassTable* xs = tables_.keptTable(node.level, left, node.led);
  const ClassTable* ys = tables_.keptTable(below(node.level), right, false);
  if (!xs && !ys) throw std::logic_error("neither side of a split is kept");
  // The smaller kept side is the outer one: each of its values costs a
  // search of the other side.
  const bool outerRight = ys && (!xs || ys->size() <= xs->size());
  const ClassTable& outer = outerRight ? *ys : *xs;
  const ClassTable* innerTable = outerRight ? xs : ys;
  const ClassNode innerNode = outerRight ? ClassNode{true, node.level, left, node.led}
                                         : ClassNode{true, below(node.level), right, false};
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (stopped(wants)) return;
    const OneOuter one{signOf(node.level), outer.values[i], outer.countOf(i),
                       outer.firstOf(i),   outerRight,      textLength(digitsIn(right))};
    if (!innerTable) {
      throughNode(one, innerNode, cuts, wants, into, listing);
    } else if (wants.nearWhole) {
      nearWholeThroughTable(one, *innerTable, *wants.nearWhole, *listing);
    } else {
      throughTable(one, *innerTable, cuts, wants, into, listing);
    }
  }
}

// What is asked of a run of a kept table beyond its count and extremes,
// seldom: its least first expression, or every value in it.
void ClassDescent::runTexts(const OneOuter& one, const ClassTable& inner, std::size_t j,
                            std::size_t first, std::size_t last, const BucketWants& wants,
                            Buckets& into, const Listing* listing) const {
  if (flagged(wants.firsts, j)) {
    PackedText least = PackedText::none();
    for (std::size_t a = first; a < last; ++a) least = std::min(least, inner.firstOf(a));
    into.first[j] = std::min(into.first[j], one.text(least));
  }
  if (listing && flagged(wants.listed, j)) {
    for (std::size_t a = first; a < last; ++a) {
      (*listing)(j, {one.result(inner.values[a]), one.count * inner.countOf(a),
                     one.text(inner.firstOf(a))});
    }
  }
}

// One outer value with every value of a kept inner table, by runs that
// share a bucket (solver/table_runs.h).
void ClassDescent::throughTable(const OneOuter& one, const ClassTable& inner,
                                std::span<const long double> cuts, const BucketWants& wants,
                                Buckets& into, const Listing* listing) const {
  const bool texts = !wants.firsts.empty() || (listing && !wants.listed.empty());
  auto addRun = [&](std::size_t j, std::size_t first, std::size_t last, long double lowest,
                    long double highest) {
    const std::uint64_t count = flagged(wants.counted, j) || wants.counted.empty()
                                    ? one.count * inner.countOf(first, last)
                                    : 0;
    into.add(j, count, lowest, highest);
    if (texts) runTexts(one, inner, j, first, last, wants, into, listing);
  };
  table_runs::withFoldOf(one.sign, one.innerLeft, one.value, [&](const auto& fold) {
    table_runs::forEachRun(inner, fold, cuts, wants.extremes, addRun);
  });
}

void ClassDescent::nearWholeThroughTable(const OneOuter& one, const ClassTable& inner,
                                         const BucketWants::NearWhole& nearWhole,
                                         const Listing& listing) const {
  table_runs::withFoldOf(one.sign, one.innerLeft, one.value, [&](const auto& fold) {
    table_runs::forEachNearWhole(
        fold, inner, nearWhole.offset, nearWhole.reach, [&](std::size_t a, long double result) {
          listing(0, {result, one.count * inner.countOf(a), one.text(inner.firstOf(a))});
        });
  });
}

// One outer value with a larger inner set, not kept: the cuts become cuts
// of its operand values among all doubles, and it is described in turn.
// Only the cuts between the lowest and the highest result part its values:
// they all lie in the parent's buckets k0 to k1.
void ClassDescent::throughNode(const OneOuter& one, const ClassNode& inner,
                               std::span<const long double> cuts, const BucketWants& wants,
                               Buckets& into, const Listing* listing) const {
  if (wants.nearWhole) {
    nearWholeThroughNode(one, inner, wants, *listing);
    return;
  }
  // Among all doubles a quotient is monotone in its right side only where
  // that side is positive: the right side of "/" is a product, kept.
  if (one.sign == '/' && !one.innerLeft) throw std::logic_error("the right side of a '/' searched");
  const bool rises = one.rises();
  const auto [lowestOperand, highestOperand] = rangeOf(inner);
  const long double atLowest = one.result(lowestOperand), atHighest = one.result(highestOperand);
  const std::size_t k0 = bucketOf(cuts, std::min(atLowest, atHighest), 0);
  const std::size_t k1 = bucketOf(cuts, std::max(atLowest, atHighest), k0);
  const std::size_t m = k1 - k0;
  const std::vector<long double> innerCuts = cutsOfInner(one, cuts.subspan(k0, m));
  // Inner bucket i holds the results of parent bucket k0 + i, or k1 - i.
  auto parentOf = [&](std::size_t i) { return rises ? k0 + i : k1 - i; };
  const BucketWants innerWants = slicedWants(wants, k0, m + 1, !rises);
  Buckets innerBuckets(m, innerWants);
  const Listing innerListing = [&](std::size_t i, const ListedValue& value) {
    (*listing)(parentOf(i), {one.result(static_cast<double>(value.value)), one.count * value.count,
                             one.text(value.first)});
  };
  describe(inner, innerCuts, innerWants, innerBuckets, listing ? &innerListing : nullptr);
  for (std::size_t i = 0; i <= m; ++i) {
    if (innerBuckets.count[i] == 0) continue;
    const std::size_t j = parentOf(i);
    long double a = 0, b = 0;
    if (!into.lowest.empty()) {
      a = one.result(static_cast<double>(innerBuckets.lowest[i]));
      b = one.result(static_cast<double>(innerBuckets.highest[i]));
    }
    into.add(j, one.count * innerBuckets.count[i], std::min(a, b), std::max(a, b));
    if (flagged(wants.firsts, j)) {
      into.first[j] = std::min(into.first[j], one.text(innerBuckets.first[i]));
    }
  }
}

// Where the result reaches each cut (rising), or falls below it: the
// inner operands from there on give results at or above it (below it).
// Increasing either way.
std::vector<long double> ClassDescent::cutsOfInner(const OneOuter& one,
                                                   std::span<const long double> cuts) const {
  const bool rises = one.rises();
  const std::size_t m = cuts.size();
  std::vector<long double> innerCuts(m);
  for (std::size_t k = 0; k < m; ++k) {
    const long double cut = cuts[k];
    const std::optional<double> edge = lowestOperandWhere(
        [&](double u) { return rises ? one.result(u) >= cut : one.result(u) < cut; },
        one.innerNear(cut));
    innerCuts[rises ? k : m - 1 - k] = edge ? *edge : infinity;
  }
  return innerCuts;
}

// For a sum or a difference, the inner operand values near a whole number
// once another offset is added, the outer value's.
void ClassDescent::nearWholeThroughNode(const OneOuter& one, const ClassNode& inner,
                                        const BucketWants& wants, const Listing& listing) const {
  const BucketWants::NearWhole& nearWhole = *wants.nearWhole;
  long double offset = 0;
  switch (one.sign) {
    case '+': offset = nearWhole.offset + one.value; break;
    case '-':
      offset = one.innerLeft ? nearWhole.offset - one.value : -(nearWhole.offset + one.value);
      break;
    default: throw std::logic_error("a quotient's side asked for near whole values");
  }
  BucketWants innerWants;
  innerWants.nearWhole = BucketWants::NearWhole{offset, nearWhole.reach + offsetRounding};
  innerWants.abandon = wants.abandon;
  Buckets unused(0, innerWants);
  const Listing innerListing = [&](std::size_t, const ListedValue& value) {
    const long double result = one.result(static_cast<double>(value.value));
    if (nearWhole.holds(result)) {
      listing(0, {result, one.count * value.count, one.text(value.first)});
    }
  };
  describe(inner, {}, innerWants, unused, &innerListing);
}

Buckets describeOnThreads(const ClassDescent& descent, const ClassNode& node,
                          std::span<const long double> cuts, const BucketWants& wants,
                          unsigned threads, const std::function<Listing(unsigned)>& listingFor) {
  const std::vector<NodePart> parts = descent.partsOf(node);
  const unsigned workers =
      std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(parts.size())));
  std::vector<Buckets> buckets(workers, Buckets(cuts.size(), wants));
  std::atomic<std::size_t> next{0};
  auto work = [&](unsigned worker) {
    ensureExtendedPrecision();
    const Listing listing = listingFor ? listingFor(worker) : Listing{};
    for (std::size_t i; (i = next++) < parts.size();) {
      descent.describePart(node, parts[i], cuts, wants, buckets[worker],
                           listingFor ? &listing : nullptr);
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < workers; ++t) helpers.emplace_back(work, t);
  work(0);
  for (std::thread& helper : helpers) helper.join();
  for (unsigned t = 1; t < workers; ++t) buckets[0].merge(buckets[t]);
  return std::move(buckets[0]);
}

}  // namespace ninefold
