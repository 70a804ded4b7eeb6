#include "solver/class_descent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

#include "arithmetic/round_trip.h"
#include "arithmetic/x87_precision.h"
#include "solver/double_keys.h"

namespace ninefold {
namespace {

constexpr long double infinity = HUGE_VALL;

// The bucket of a value: how many cuts lie at or below it, looked for from
// `from`, which the value is known to reach.
inline std::size_t bucketOf(std::span<const long double> cuts, long double value,
                            std::size_t from) {
  // Where the cuts are dense, the next value mostly lies a bucket or two on.
  for (int near = 0; near < 2; ++near, ++from) {
    if (from == cuts.size() || value < cuts[from]) return from;
  }
  std::size_t at = from, step = 1;
  while (at + step <= cuts.size() && cuts[at + step - 1] <= value) {
    at += step;
    step *= 2;
  }
  const auto end = cuts.begin() + static_cast<std::ptrdiff_t>(std::min(at + step, cuts.size()));
  return static_cast<std::size_t>(
      std::upper_bound(cuts.begin() + static_cast<std::ptrdiff_t>(at), end, value) - cuts.begin());
}

// The least index of [low, high) at which `holds` (false, then true)
// holds, or high; `guess`: where it likely turns. From there, steps of
// doubling length bracket the turn, then halving finds it.
template <class Holds>
std::size_t firstIndexWhere(std::size_t low, std::size_t high, std::size_t guess, Holds holds) {
  if (low == high) return low;
  guess = std::clamp(guess, low, high - 1);
  std::size_t from = low, to = high;  // the turn lies in [from, to]
  if (holds(guess)) {
    to = guess;
    for (std::size_t step = 1; to > from; step *= 2) {
      const std::size_t probe = to - from > step ? to - step : from;
      if (!holds(probe)) {
        from = probe + 1;
        break;
      }
      to = probe;
    }
  } else {
    from = guess + 1;
    for (std::size_t step = 1; from < to; step *= 2) {
      const std::size_t probe = to - from > step ? from + step - 1 : to - 1;
      if (holds(probe)) {
        to = probe;
        break;
      }
      from = probe + 1;
    }
  }
  while (from < to) {
    const std::size_t middle = from + (to - from) / 2;
    if (holds(middle)) {
      to = middle;
    } else {
      from = middle + 1;
    }
  }
  return from;
}

BucketWants slicedWants(const BucketWants& wants, std::size_t first, std::size_t buckets,
                        bool mirrored) {
  BucketWants sliced;
  sliced.extremes = wants.extremes;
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
  // About the inner operand whose result is `result`, where to start looking.
  long double innerNear(long double wanted) const {
    switch (sign) {
      case '+': return wanted - value;
      case '-': return innerLeft ? wanted + value : value - wanted;
      default: return innerLeft ? wanted * value : value / wanted;
    }
  }
  PackedText text(PackedText inner) const {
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

std::vector<NodePart> ClassDescent::partsOf(const ClassNode& node) const {
  if (node.operands) throw std::logic_error("only a node's results come in parts");
  std::vector<NodePart> parts;
  for (auto level = static_cast<int>(node.level); level > 0; --level) {
    for (DigitSet right = (node.set - 1) & node.set; right != 0; right = (right - 1) & node.set) {
      if (node.led && (right & tables_.leadSet())) continue;  // the lead comes first
      parts.push_back({static_cast<FoldLevel>(level), right});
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
    describeOperands(node, cuts, wants, into, listing);
    return;
  }
  for (const NodePart& part : partsOf(node)) {
    if (stopped()) return;
    describePart(node, part, cuts, wants, into, listing);
  }
}

// A kept table's values themselves; a larger set's those of the level
// below over it, and the round trips of its splits' results, each cut
// becoming the lowest result that rounds to it or above.
void ClassDescent::describeOperands(const ClassNode& node, std::span<const long double> cuts,
                                    const BucketWants& wants, Buckets& into,
                                    const Listing* listing) const {
  if (const ClassTable* table = tables_.keptTable(node.level, node.set, node.led)) {
    if (wants.nearWhole) {
      for (std::size_t a = 0; a < table->size(); ++a) {
        if (wants.nearWhole->holds(table->values[a])) {
          (*listing)(0, {table->values[a], table->countOf(a), table->firstOf(a)});
        }
      }
      return;
    }
    const auto begin = table->values.begin();
    auto firstFrom = [&](long double cut) {
      return static_cast<std::size_t>(
          std::lower_bound(begin, table->values.end(), cut,
                           [](double v, long double x) { return v < x; }) -
          begin);
    };
    for (std::size_t j = 0, from = 0; j <= cuts.size(); ++j) {
      const std::size_t to = j == cuts.size() ? table->size() : firstFrom(cuts[j]);
      if (to > from) {
        into.count[j] += table->countOf(from, to);
        if (!into.lowest.empty()) {
          into.lowest[j] = std::min<long double>(into.lowest[j], table->values[from]);
          into.highest[j] = std::max<long double>(into.highest[j], table->values[to - 1]);
        }
        for (std::size_t a = from; a < to; ++a) {
          if (flagged(wants.firsts, j)) into.first[j] = std::min(into.first[j], table->firstOf(a));
          if (listing && flagged(wants.listed, j)) {
            (*listing)(j, {table->values[a], table->countOf(a), table->firstOf(a)});
          }
        }
      }
      from = std::max(from, to);
    }
    return;
  }
  // The level below's operands over the same set (its expressions are
  // their own round trips' sources): its table, or described in turn.
  describe({true, below(node.level), node.set, node.led}, cuts, wants, into, listing);
  // The splits' results, whose round trips are operands.
  std::vector<long double> resultCuts(cuts.size());
  std::transform(cuts.begin(), cuts.end(), resultCuts.begin(), lowestRoundingFrom);
  const Listing operands = [&](std::size_t bucket, const ListedValue& result) {
    (*listing)(bucket, {roundTrip(result.value), result.count, result.first});
  };
  Buckets results(cuts.size(), wants);
  const ClassNode resultNode{false, node.level, node.set, node.led};
  // A round trip moves a result by less than 5.2e-15 of it, 2e-9 at the
  // operands' bound: the results as near a whole number as that more.
  BucketWants resultWants;
  if (wants.nearWhole) {
    resultWants.nearWhole =
        BucketWants::NearWhole{wants.nearWhole->offset, wants.nearWhole->reach + 4e-9L};
  }
  const BucketWants& splitWants = wants.nearWhole ? resultWants : wants;
  for (DigitSet right = (node.set - 1) & node.set; right != 0; right = (right - 1) & node.set) {
    if (stopped()) return;
    if (node.led && (right & tables_.leadSet())) continue;
    describeSplit(resultNode, right, resultCuts, splitWants, results,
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
  const std::uint64_t count = productCount(node.set, node.led);
  const PackedText first = firstProductText(node.set, node.led ? tables_.lead() : 0);
  if (wants.nearWhole) {
    if (wants.nearWhole->holds(value)) (*listing)(0, {value, count, first});
    return;
  }
  const std::size_t j = bucketOf(cuts, value, 0);
  into.count[j] += count;
  if (!into.lowest.empty()) {
    into.lowest[j] = std::min<long double>(into.lowest[j], value);
    into.highest[j] = std::max<long double>(into.highest[j], value);
  }
  if (flagged(wants.firsts, j)) into.first[j] = std::min(into.first[j], first);
  if (listing && flagged(wants.listed, j)) (*listing)(j, {value, count, first});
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
  const char sign = signOf(node.level);
  // A quotient falls with its right side only where that side is
  // positive: the right side of "/" is a product, one value, always outer.
  if (sign == '/' && !outerRight) throw std::logic_error("the right side of a '/' searched");
  const ClassTable& outer = outerRight ? *ys : *xs;
  const ClassTable* innerTable = outerRight ? xs : ys;
  const ClassNode innerNode = outerRight ? ClassNode{true, node.level, left, node.led}
                                         : ClassNode{true, below(node.level), right, false};
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (stopped()) return;
    const OneOuter one{sign,
                       outer.values[i],
                       outer.countOf(i),
                       outer.firstOf(i),
                       outerRight,
                       textLength(digitsIn(right))};
    if (innerTable) {
      throughTable(one, *innerTable, cuts, wants, into, listing);
    } else {
      throughNode(one, innerNode, cuts, wants, into, listing);
    }
  }
}

namespace {

// The first of values[from, n) (increasing) that is not below `x`, or n:
// halving without branches, which the processor could not guess.
std::size_t firstNotBelow(const double* values, std::size_t n, std::size_t from, double x) {
  const double* base = values + from;
  std::size_t length = n - from;
  if (length == 0) return from;
  while (length > 1) {
    const std::size_t half = length / 2;
    base = base[half - 1] < x ? base + half : base;
    length -= half;
  }
  return static_cast<std::size_t>(base - values) + (*base < x ? 1 : 0);
}

// A kept table's values in the order one outer value's results rise with
// them: increasing, or decreasing where the result falls.
template <bool Rises>
struct Visit {
  const double* values;
  std::size_t n;

  double at(std::size_t i) const { return values[Rises ? i : n - 1 - i]; }
  // The table's indices of the visited [p, q).
  std::size_t tableFirst(std::size_t p, std::size_t q) const { return Rises ? p : n - q; }
  std::size_t tableLast(std::size_t p, std::size_t q) const { return Rises ? q : n - p; }
  // Where the visit from p reaches the value `near`, about.
  std::size_t guess(std::size_t p, double near) const {
    if (Rises) return firstNotBelow(values, n, p, near);
    std::size_t atMost = firstNotBelow(values, n, 0, near);  // the values below near, then
    while (atMost < n && values[atMost] == near) ++atMost;   // those at it
    return std::max(p, n - atMost);
  }
};

// The runs of the visited values' results that share a bucket, each
// handed to addRun(bucket, first, last, lowest, highest) with the table's
// indices [first, last) and their lowest and highest result (where
// `extremes`; otherwise those may be any values). `fold` gives the result
// of a value and the value whose result is about a given one. With a few
// cuts, each is looked for from where the fold's inverse puts it; with
// many, those the values cross are, or where there are at least a
// sixteenth as many buckets as values, every value is folded in turn.
template <class Fold, class AddRun>
void forEachRun(const Visit<Fold::rises>& visit, const Fold& fold,
                std::span<const long double> cuts, bool extremes, AddRun addTableRun) {
  constexpr std::size_t fewCuts = 4, denseRun = 16;
  const std::size_t n = visit.n, m = cuts.size();
  auto addRun = [&](std::size_t j, std::size_t p, std::size_t q, long double lowest,
                    long double highest) {
    addTableRun(j, visit.tableFirst(p, q), visit.tableLast(p, q), lowest, highest);
  };
  auto resultAt = [&](std::size_t i) { return fold.result(visit.at(i)); };
  // The first visited from p whose result reaches `cut`: a few steps on
  // from p (the cuts of a window lie close together), then from where the
  // fold's inverse puts it.
  auto reaching = [&](long double cut, std::size_t p) {
    constexpr std::size_t nearSteps = 2;
    for (std::size_t step = 0; step < nearSteps; ++step, ++p) {
      if (p == n || resultAt(p) >= cut) return p;
    }
    return firstIndexWhere(p, n, visit.guess(p, clampedOperand(fold.near(cut))),
                           [&](std::size_t i) { return resultAt(i) >= cut; });
  };
  std::size_t p = 0;
  if (m <= fewCuts) {
    // Halving, each step folding: the inverse's estimate saves no steps
    // that a search of the doubles would not spend again.
    auto firstFrom = [&](long double cut, std::size_t from) {
      std::size_t count = n - from;
      while (count > 0) {
        const std::size_t half = count / 2;
        if (resultAt(from + half) < cut) {
          from += half + 1;
          count -= half + 1;
        } else {
          count = half;
        }
      }
      return from;
    };
    long double atP = extremes ? resultAt(0) : 0;
    for (std::size_t j = 0; j < m && p < n; ++j) {
      const std::size_t q = firstFrom(cuts[j], p);
      if (q == p) continue;
      addRun(j, p, q, atP, extremes ? resultAt(q - 1) : 0);
      p = q;
      if (extremes && p < n) atP = resultAt(p);
    }
    if (p < n) addRun(m, p, n, atP, extremes ? resultAt(n - 1) : 0);
    return;
  }
  long double atP = resultAt(0);
  const long double atEnd = resultAt(n - 1);
  std::size_t j = bucketOf(cuts, atP, 0);
  const std::size_t lastBucket = bucketOf(cuts, atEnd, j);
  if (n <= denseRun * (lastBucket - j + 1)) {
    long double cut = j < m ? cuts[j] : HUGE_VALL, atPrevious = atP;
    for (std::size_t i = 1; i < n; ++i) {
      const long double at = resultAt(i);
      if (at >= cut) {
        addRun(j, p, i, atP, atPrevious);
        j = bucketOf(cuts, at, j + 1);
        cut = j < m ? cuts[j] : HUGE_VALL;
        p = i;
        atP = at;
      }
      atPrevious = at;
    }
  } else {
    while (j < lastBucket) {
      const std::size_t q = reaching(cuts[j], p + 1);
      // q < n: the last value lies in the last bucket, beyond this one.
      addRun(j, p, q, atP, extremes ? resultAt(q - 1) : atP);
      p = q;
      atP = resultAt(p);
      j = bucketOf(cuts, atP, j + 1);
    }
  }
  addRun(j, p, n, atP, atEnd);
}

// The inner values whose results lie near a whole number once the offset
// is added. A sum or difference is near one only where the inner value's
// fractional part is about a given one (the outer value's and the
// offset's), so with the table in the order of those parts only the
// values about it are folded; a quotient's every value is.
template <class Fold, class Emit>
void nearWholeOf(const Fold& fold, const ClassTable& inner, const BucketWants::NearWhole& nearWhole,
                 Emit emit) {
  auto tryValue = [&](std::size_t a) {
    const long double result = fold.result(inner.values[a]);
    if (nearWhole.holds(result)) emit(a, result);
  };
  const std::optional<long double> residue = fold.residueNearWhole(nearWhole.offset);
  if (!residue || inner.byFraction.empty()) {
    for (std::size_t a = 0; a < inner.size(); ++a) tryValue(a);
    return;
  }
  // The fractional parts within the reach of it, around 1 where it is near 0 or 1.
  constexpr long double residueRounding = 1e-12L;  // of the offset and the outer value, summed
  const long double width = nearWhole.reach + residueRounding;
  auto tryFractions = [&](long double from, long double to) {
    const auto& fractions = inner.fractions;
    auto at = std::lower_bound(fractions.begin(), fractions.end(), from,
                               [](double f, long double x) { return f < x; });
    for (; at != fractions.end() && *at <= to; ++at) {
      tryValue(inner.byFraction[static_cast<std::size_t>(at - fractions.begin())]);
    }
  };
  tryFractions(*residue - width, *residue + width);
  if (*residue - width < 0) tryFractions(*residue - width + 1, 1);
  if (*residue + width >= 1) tryFractions(0, *residue + width - 1);
}

// The fold of one outer value with an inner operand on either side, and
// its inverse's estimate; one type each, so that the runs' loops know it.
template <char Sign, bool InnerLeft>
struct FoldWith {
  // "+" rises with either operand, "-" and "/" with the left one.
  static constexpr bool rises = InnerLeft || Sign == '+';
  double outer;
  long double result(double inner) const {
    const long double a = InnerLeft ? inner : outer, b = InnerLeft ? outer : inner;
    if constexpr (Sign == '+') return a + b;
    if constexpr (Sign == '-') return a - b;
    return a / b;
  }
  long double near(long double wanted) const {
    if constexpr (Sign == '+') return wanted - outer;
    if constexpr (Sign == '-') return InnerLeft ? wanted + outer : outer - wanted;
    return wanted * outer;  // the inner one on the left: the right side of "/" is never inner
  }
  // The fractional part in [0, 1) that an inner value must about have for
  // its result plus `offset` to be near a whole number; none for "/".
  std::optional<long double> residueNearWhole(long double offset) const {
    long double wanted;
    if constexpr (Sign == '+') {
      wanted = -(outer + offset);
    } else if constexpr (Sign == '-') {
      wanted = InnerLeft ? outer - offset : outer + offset;
    } else {
      return std::nullopt;
    }
    return wanted - std::floor(wanted);
  }
};

template <class Then>
void withFoldOf(char sign, bool innerLeft, double outer, Then then) {
  switch (sign) {
    case '+': return then(FoldWith<'+', true>{outer});  // the same either way round
    case '-':
      return innerLeft ? then(FoldWith<'-', true>{outer}) : then(FoldWith<'-', false>{outer});
    default:
      if (!innerLeft) throw std::logic_error("the right side of a '/' searched");
      return then(FoldWith<'/', true>{outer});
  }
}

}  // namespace

// One outer value with every value of a kept inner table, in the order
// their results rise, by runs that share a bucket.
void ClassDescent::throughTable(const OneOuter& one, const ClassTable& inner,
                                std::span<const long double> cuts, const BucketWants& wants,
                                Buckets& into, const Listing* listing) const {
  if (inner.size() == 0) return;
  const bool extremes = !into.lowest.empty(), firsts = !wants.firsts.empty();
  const bool listed = listing && !wants.listed.empty();
  // What is asked of a run beyond its count and extremes, seldom.
  auto addTexts = [&](std::size_t j, std::size_t first, std::size_t last) {
    if (firsts && wants.firsts[j]) {
      PackedText least = PackedText::none();
      for (std::size_t a = first; a < last; ++a) least = std::min(least, inner.firstOf(a));
      into.first[j] = std::min(into.first[j], one.text(least));
    }
    if (listed && wants.listed[j]) {
      for (std::size_t a = first; a < last; ++a) {
        (*listing)(j, {one.result(inner.values[a]), one.count * inner.countOf(a),
                       one.text(inner.firstOf(a))});
      }
    }
  };
  const bool anyTexts = firsts || listed;
  const std::vector<char>& counted = wants.counted;
  auto addRun = [&](std::size_t j, std::size_t first, std::size_t last, long double lowest,
                    long double highest) {
    if (counted.empty() || counted[j]) into.count[j] += one.count * inner.countOf(first, last);
    if (extremes) {
      into.lowest[j] = std::min(into.lowest[j], lowest);
      into.highest[j] = std::max(into.highest[j], highest);
    }
    if (anyTexts) addTexts(j, first, last);
  };
  withFoldOf(one.sign, one.innerLeft, one.value, [&](const auto& fold) {
    if (wants.nearWhole) {
      nearWholeOf(fold, inner, *wants.nearWhole, [&](std::size_t a, long double result) {
        (*listing)(0, {result, one.count * inner.countOf(a), one.text(inner.firstOf(a))});
      });
      return;
    }
    const Visit<std::decay_t<decltype(fold)>::rises> visit{inner.values.data(), inner.size()};
    forEachRun(visit, fold, cuts, extremes, addRun);
  });
}

// One outer value with a larger inner set, not kept: the cuts become cuts
// of its operand values among all doubles, and it is described in turn.
void ClassDescent::throughNode(const OneOuter& one, const ClassNode& inner,
                               std::span<const long double> cuts, const BucketWants& wants,
                               Buckets& into, const Listing* listing) const {
  if (wants.nearWhole) {
    nearWholeThroughNode(one, inner, *wants.nearWhole, *listing);
    return;
  }
  const bool rises = one.rises();
  // Only the cuts between the lowest and the highest result part the
  // inner values: they all lie in the buckets from k0 to k1.
  const auto [lowestOperand, highestOperand] = rangeOf(inner);
  const long double atLowest = one.result(lowestOperand), atHighest = one.result(highestOperand);
  const long double lowestResult = std::min(atLowest, atHighest);
  const long double highestResult = std::max(atLowest, atHighest);
  const std::size_t k0 = bucketOf(cuts, lowestResult, 0);
  const std::size_t k1 = bucketOf(cuts, highestResult, k0);
  const std::size_t m = k1 - k0;
  // Where the result reaches each cut (rising), or falls below it: the
  // inner operands from there on give results at or above it (below it).
  std::vector<long double> innerCuts(m);
  for (std::size_t k = 0; k < m; ++k) {
    const long double cut = cuts[k0 + k];
    const std::optional<double> edge = lowestOperandWhere(
        [&](double u) { return rises ? one.result(u) >= cut : one.result(u) < cut; },
        one.innerNear(cut));
    innerCuts[rises ? k : m - 1 - k] = edge ? *edge : infinity;
  }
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
    into.count[j] += one.count * innerBuckets.count[i];
    if (!into.lowest.empty()) {
      const long double a = one.result(static_cast<double>(innerBuckets.lowest[i]));
      const long double b = one.result(static_cast<double>(innerBuckets.highest[i]));
      into.lowest[j] = std::min({into.lowest[j], a, b});
      into.highest[j] = std::max({into.highest[j], a, b});
    }
    if (flagged(wants.firsts, j)) {
      into.first[j] = std::min(into.first[j], one.text(innerBuckets.first[i]));
    }
  }
}

// The inner values whose results lie near a whole number, once the
// offset is added: for a sum or a difference, operand values near a whole
// number once another offset is added.
void ClassDescent::nearWholeThroughNode(const OneOuter& one, const ClassNode& inner,
                                        const BucketWants::NearWhole& nearWhole,
                                        const Listing& listing) const {
  long double offset = 0;
  switch (one.sign) {
    case '+': offset = nearWhole.offset + one.value; break;
    case '-':
      offset = one.innerLeft ? nearWhole.offset - one.value : -(nearWhole.offset + one.value);
      break;
    default: throw std::logic_error("a quotient's side asked for near whole values");
  }
  // The offset's own rounding, far below what the reach allows for.
  constexpr long double offsetRounding = 1e-12L;
  BucketWants innerWants;
  innerWants.nearWhole = BucketWants::NearWhole{offset, nearWhole.reach + offsetRounding};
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
