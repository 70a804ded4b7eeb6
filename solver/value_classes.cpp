#include "solver/value_classes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "arithmetic/round_trip.h"
#include "arithmetic/x87_precision.h"

namespace ninefold {
namespace {

constexpr int setCount = 512;

int digitsIn(DigitSet set) { return std::popcount(set); }

FoldLevel below(FoldLevel level) { return static_cast<FoldLevel>(static_cast<int>(level) - 1); }

// The sign that folds a level's elements: its last element is of the level below.
char signOf(FoldLevel level) {
  switch (level) {
    case FoldLevel::sum: return '+';
    case FoldLevel::group: return '-';
    default: return '/';
  }
}

// The fold itself, as the evaluator computes it: in extended precision,
// from two operands that are doubles.
long double fold(char sign, double x, double y) {
  const long double a = x, b = y;
  switch (sign) {
    case '+': return a + b;
    case '-': return a - b;
    default: return a / b;
  }
}

std::uint64_t factorial(int n) {
  std::uint64_t f = 1;
  for (int i = 2; i <= n; ++i) f *= static_cast<std::uint64_t>(i);
  return f;
}

double productOf(DigitSet set) {
  double product = 1;
  for (int digit = 1; digit <= 9; ++digit) {
    if (set & (1u << (digit - 1))) product *= digit;
  }
  return product;
}

// Every operand value lies within this bound (solver/open_folds.h's
// valueBound, with room): the searches for an edge look no further.
constexpr double operandBound = 1 << 20;

// Doubles in the order of their values, as unsigned keys (-0 just below +0).
std::uint64_t keyOf(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}
double doubleOf(std::uint64_t key) {
  return std::bit_cast<double>(key >> 63 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

// The lowest operand value where a predicate that is false and then true
// holds, if it ever does.
template <class Predicate>
std::optional<double> firstWhere(Predicate holds) {
  std::uint64_t low = keyOf(-operandBound), high = keyOf(operandBound);
  if (!holds(doubleOf(high))) return std::nullopt;
  if (holds(doubleOf(low))) return doubleOf(low);
  while (high - low > 1) {  // holds at high, not at low
    const std::uint64_t middle = low + (high - low) / 2;
    (holds(doubleOf(middle)) ? high : low) = middle;
  }
  return doubleOf(high);
}

// The highest operand value where a predicate that is true and then false
// holds, if it ever does.
template <class Predicate>
std::optional<double> lastWhere(Predicate holds) {
  const std::optional<double> beyond = firstWhere([&](double x) { return !holds(x); });
  if (!beyond) return operandBound;
  const std::uint64_t key = keyOf(*beyond);
  if (key == keyOf(-operandBound)) return std::nullopt;
  return doubleOf(key - 1);
}

// Where one side's operands put a fold's result within an interval:
// `reaches` (the result at or above its low end) and `staysBelow` (at or
// below its high end), the result rising with the operand or falling.
// Among a kept side's values, the indices [first, last) of those operands.
template <class Reaches, class StaysBelow>
std::pair<std::size_t, std::size_t> keptOperandsWithin(const std::vector<double>& values,
                                                       Reaches reaches, StaysBelow staysBelow,
                                                       bool rises) {
  auto first = values.begin(), last = values.end();
  if (rises) {
    first = std::partition_point(first, last, [&](double v) { return !reaches(v); });
    last = std::partition_point(first, last, staysBelow);
  } else {
    first = std::partition_point(first, last, [&](double v) { return !staysBelow(v); });
    last = std::partition_point(first, last, reaches);
  }
  return {static_cast<std::size_t>(first - values.begin()),
          static_cast<std::size_t>(last - values.begin())};
}

// The same among all operand values, for a side asked in turn: the
// lowest and the highest, or nothing where there are none.
template <class Reaches, class StaysBelow>
std::optional<std::pair<double, double>> operandsWithin(Reaches reaches, StaysBelow staysBelow,
                                                        bool rises) {
  const std::optional<double> low = rises ? firstWhere(reaches) : firstWhere(staysBelow);
  const std::optional<double> high = rises ? lastWhere(staysBelow) : lastWhere(reaches);
  if (!low || !high || *low > *high) return std::nullopt;
  return std::pair(*low, *high);
}

// The lowest extended value at which `holds`, false below some value and
// true from it on, holds: from `start`, steps of doubling size find a value
// on either side, then halving closes in (both as target_text.cpp finds the
// values of a text). Only values within the operands' bound are looked at.
template <class Predicate>
long double lowestWhere(Predicate holds, long double start) {
  const long double limit = operandBound;
  auto within = [&](long double v) { return std::max(-limit, std::min(limit, v)); };
  long double inside = within(start);  // where it holds
  long double outside = inside;        // where it does not
  const bool startHolds = holds(inside);
  long double step = std::max(std::fabs(std::nextafter(inside, limit) - inside), 1e-300L);
  for (;;) {
    const long double beyond = within(startHolds ? inside - step : outside + step);
    if (holds(beyond) != startHolds) {
      (startHolds ? outside : inside) = beyond;
      break;
    }
    if (beyond == -limit || beyond == limit) return startHolds ? -limit : HUGE_VALL;
    (startHolds ? inside : outside) = beyond;
    step *= 2;
  }
  for (;;) {
    const long double middle = outside + (inside - outside) / 2;
    if (middle == inside || middle == outside) return inside;
    (holds(middle) ? inside : outside) = middle;
  }
}

// An operand value (as its key) and how many expressions take it.
struct Entry {
  std::uint64_t key;
  std::uint64_t count;
};

// Sorts by key: a radix sort, eleven bits a pass, passes over bits that no
// two keys differ in skipped. The tables' entries come by the hundred
// thousand, where this is several times quicker than comparisons.
void sortByValue(std::vector<Entry>& entries) {
  constexpr int bits = 11, buckets = 1 << bits;
  if (entries.size() < 256) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return;
  }
  std::uint64_t differing = 0;
  for (const Entry& entry : entries) differing |= entry.key ^ entries.front().key;
  std::vector<Entry> sorted(entries.size());
  std::vector<std::size_t> start(buckets);
  for (int shift = 0; shift < 64; shift += bits) {
    if (((differing >> shift) & (buckets - 1)) == 0) continue;
    std::fill(start.begin(), start.end(), 0);
    for (const Entry& entry : entries) ++start[(entry.key >> shift) & (buckets - 1)];
    std::size_t sum = 0;
    for (std::size_t& bucket : start) sum += std::exchange(bucket, sum);
    for (const Entry& entry : entries)
      sorted[start[(entry.key >> shift) & (buckets - 1)]++] = entry;
    entries.swap(sorted);
  }
}

// The lowest result whose round trip is at least `low`, and the highest
// whose round trip is at most `high` (within the operands' bound).
long double lowestRoundingFrom(long double low) {
  return lowestWhere([&](long double v) { return roundTrip(v) >= low; }, low);
}
long double highestRoundingTo(long double high) {
  return std::nextafter(lowestWhere([&](long double v) { return roundTrip(v) > high; }, high),
                        -HUGE_VALL);
}

}  // namespace

ResultInterval resultsRoundingInto(long double low, long double high) {
  return {lowestRoundingFrom(low), highestRoundingTo(high)};
}

ValueClasses::ValueClasses(int lead, unsigned threads, int keptDigits)
    : lead_(lead), leadSet_(lead ? 1u << (lead - 1) : 0), keptDigits_(keptDigits) {
  if (lead < 0 || lead > 9) throw std::invalid_argument("a lead digit is 1 to 9, or 0 for none");
  if (keptDigits < 1 || keptDigits > 9) throw std::invalid_argument("kept sets have 1 to 9 digits");
  for (auto& tables : tables_) tables.resize(foldLevels * setCount);
  build(threads);
}

bool ValueClasses::kept(FoldLevel level, DigitSet set) const {
  return level == FoldLevel::product || digitsIn(set) <= keptDigits_;
}

const ValueClasses::Table* ValueClasses::keptTable(FoldLevel level, DigitSet set, bool led) const {
  return kept(level, set) ? &table(level, set, led) : nullptr;
}

const ValueClasses::Table& ValueClasses::table(FoldLevel level, DigitSet set, bool led) const {
  return tables_[led][static_cast<int>(level) * setCount + static_cast<int>(set)];
}

ValueClasses::Table ValueClasses::built(FoldLevel level, DigitSet set, bool led) const {
  std::vector<Entry> entries;
  if (level == FoldLevel::product) {
    entries.push_back({keyOf(productOf(set)), factorial(digitsIn(set) - (led ? 1 : 0))});
  } else {
    const Table& single = table(below(level), set, led);
    for (std::size_t i = 0; i < single.values.size(); ++i) {
      entries.push_back({keyOf(single.values[i]), single.countBelow[i + 1] - single.countBelow[i]});
    }
    const char sign = signOf(level);
    for (DigitSet right = (set - 1) & set; right != 0; right = (right - 1) & set) {
      if (right & leadSet_ && led) continue;  // the lead digit comes first, on the left
      const Table& xs = table(level, set & ~right, led);
      const Table& ys = table(below(level), right, false);
      for (std::size_t i = 0; i < xs.values.size(); ++i) {
        const std::uint64_t xCount = xs.countBelow[i + 1] - xs.countBelow[i];
        for (std::size_t j = 0; j < ys.values.size(); ++j) {
          const std::uint64_t yCount = ys.countBelow[j + 1] - ys.countBelow[j];
          entries.push_back(
              {keyOf(roundTrip(fold(sign, xs.values[i], ys.values[j]))), xCount * yCount});
        }
      }
    }
  }
  sortByValue(entries);
  Table result;
  result.countBelow.push_back(0);
  for (const auto& [key, count] : entries) {
    const double value = doubleOf(key);
    if (!result.values.empty() && result.values.back() == value) {
      result.countBelow.back() += count;
    } else {
      result.values.push_back(value);
      result.countBelow.push_back(result.countBelow.back() + count);
    }
  }
  return result;
}

void ValueClasses::build(unsigned threads) {
  // Products are one value a set: every set has its own.
  for (DigitSet set = 1; set < setCount; ++set) {
    tables_[false][static_cast<int>(set)] = built(FoldLevel::product, set, false);
    if (set & leadSet_) tables_[true][static_cast<int>(set)] = built(FoldLevel::product, set, true);
  }
  // Sets of one size depend only on smaller ones, so each size is built on
  // all the threads at once.
  for (int size = 1; size <= keptDigits_; ++size) {
    std::vector<std::pair<DigitSet, bool>> work;
    for (DigitSet set = 1; set < setCount; ++set) {
      if (digitsIn(set) != size) continue;
      work.emplace_back(set, false);
      if (set & leadSet_) work.emplace_back(set, true);
    }
    auto buildSome = [&](std::size_t first, std::size_t step) {
      ensureExtendedPrecision();
      for (std::size_t i = first; i < work.size(); i += step) {
        const auto [set, led] = work[i];
        for (int level = 1; level < foldLevels; ++level) {
          const auto foldLevel = static_cast<FoldLevel>(level);
          tables_[led][level * setCount + static_cast<int>(set)] = built(foldLevel, set, led);
        }
      }
    };
    const std::size_t workers =
        std::max<std::size_t>(1, std::min<std::size_t>(threads, work.size()));
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < workers; ++t) helpers.emplace_back(buildSome, t, workers);
    buildSome(0, workers);
    for (std::thread& helper : helpers) helper.join();
  }
}

std::vector<ValueClasses::Class> ValueClasses::classesOf(FoldLevel level, DigitSet set,
                                                         bool led) const {
  const Table& t = table(level, set, led);
  std::vector<Class> classes;
  for (std::size_t i = 0; i < t.values.size(); ++i) {
    classes.push_back({t.values[i], t.countBelow[i + 1] - t.countBelow[i]});
  }
  return classes;
}

std::uint64_t ValueClasses::count(long double low, long double high, DigitSet set) const {
  if (!(low <= high)) return 0;
  return count(Asked::result, FoldLevel::sum, set, lead_ != 0, {low, high});
}

std::optional<long double> ValueClasses::highestBelow(long double bound, DigitSet set) const {
  const std::vector<long double> found = nearest(std::nextafter(bound, -HUGE_VALL), -1, 1, set);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<long double> ValueClasses::lowestAbove(long double bound, DigitSet set) const {
  const std::vector<long double> found = nearest(std::nextafter(bound, HUGE_VALL), +1, 1, set);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::uint64_t ValueClasses::count(Asked asked, FoldLevel level, DigitSet set, bool led,
                                  Interval within) const {
  if (asked == Asked::operand && kept(level, set)) {
    const Table& t = table(level, set, led);
    const auto first = std::lower_bound(t.values.begin(), t.values.end(), within.low);
    const auto last = std::upper_bound(first, t.values.end(), within.high);
    return t.countBelow[static_cast<std::size_t>(last - t.values.begin())] -
           t.countBelow[static_cast<std::size_t>(first - t.values.begin())];
  }
  if (asked == Asked::operand) {
    // A larger set: asked about the results that round into the interval,
    // so that the folds below need no round trip at their edges.
    const ResultInterval results = resultsRoundingInto(within.low, within.high);
    if (!(results.low <= results.high)) return 0;
    return count(Asked::result, level, set, led, {results.low, results.high});
  }
  if (level == FoldLevel::product) {
    const double product = productOf(set);
    const bool inside = product >= within.low && product <= within.high;
    return inside ? factorial(digitsIn(set) - (led ? 1 : 0)) : 0;
  }
  std::uint64_t total = count(asked, below(level), set, led, within);
  for (DigitSet right = (set - 1) & set; right != 0; right = (right - 1) & set) {
    if (right & leadSet_ && led) continue;
    total += countSplit(asked, level, set & ~right, right, led, within);
  }
  return total;
}

// The expressions "X sign Y" with X of `level` over `left`, Y of the level
// below over `right`, whose result (or its round trip) lies within.
std::uint64_t ValueClasses::countSplit(Asked asked, FoldLevel level, DigitSet left, DigitSet right,
                                       bool led, Interval within) const {
  const char sign = signOf(level);
  auto asks = [asked](long double result) -> long double {
    return asked == Asked::result ? result : roundTrip(result);
  };
  const Table* xs = keptTable(level, left, led);
  const Table* ys = keptTable(below(level), right, false);
  if (!xs && !ys) throw std::logic_error("a set asked about has more than twice the digits kept");
  std::uint64_t total = 0;
  if (ys && (!xs || ys->values.size() <= xs->values.size())) {
    // For each Y, the Xs form an interval: the result rises with X.
    for (std::size_t j = 0; j < ys->values.size(); ++j) {
      const double y = ys->values[j];
      auto reaches = [&](double x) { return asks(fold(sign, x, y)) >= within.low; };
      auto staysBelow = [&](double x) { return asks(fold(sign, x, y)) <= within.high; };
      std::uint64_t xCount = 0;
      if (xs) {
        const auto [first, last] = keptOperandsWithin(xs->values, reaches, staysBelow, true);
        xCount = xs->countBelow[last] - xs->countBelow[first];
      } else if (const auto operands = operandsWithin(reaches, staysBelow, true)) {
        xCount = count(Asked::operand, level, left, led, {operands->first, operands->second});
      }
      total += xCount * (ys->countBelow[j + 1] - ys->countBelow[j]);
    }
    return total;
  }
  // For each X, the Ys form an interval: the result rises with Y for "+"
  // and falls with it for "-" and "/" (X and Y being positive there).
  const bool rises = sign == '+';
  for (std::size_t i = 0; i < xs->values.size(); ++i) {
    const double x = xs->values[i];
    auto reaches = [&](double y) { return asks(fold(sign, x, y)) >= within.low; };
    auto staysBelow = [&](double y) { return asks(fold(sign, x, y)) <= within.high; };
    std::uint64_t yCount = 0;
    if (ys) {
      const auto [first, last] = keptOperandsWithin(ys->values, reaches, staysBelow, rises);
      yCount = ys->countBelow[last] - ys->countBelow[first];
    } else if (const auto operands = operandsWithin(reaches, staysBelow, rises)) {
      yCount =
          count(Asked::operand, below(level), right, false, {operands->first, operands->second});
    }
    total += yCount * (xs->countBelow[i + 1] - xs->countBelow[i]);
  }
  return total;
}

// The `wanted` distinct values nearest a bound on its far side, nearest
// first: what is kept of the candidates offered.
class ValueClasses::NearestFew {
 public:
  // limit: the farthest value that may be kept at all.
  NearestFew(int direction, std::size_t wanted, long double limit)
      : direction_(direction), wanted_(wanted), limit_(limit) {}

  // The farthest value that would still be kept now.
  long double limit() const { return values_.size() < wanted_ ? limit_ : values_.back(); }
  // Whether a value would be kept now (or is kept already).
  bool wants(long double value) const { return !nearer(limit(), value); }
  void offer(long double value) {
    if (!wants(value)) return;
    const auto at = std::lower_bound(values_.begin(), values_.end(), value,
                                     [&](long double a, long double b) { return nearer(a, b); });
    if (at != values_.end() && *at == value) return;
    values_.insert(at, value);
    if (values_.size() > wanted_) values_.pop_back();
  }
  std::vector<long double> values() && { return std::move(values_); }

 private:
  bool nearer(long double a, long double b) const { return direction_ > 0 ? a < b : a > b; }

  int direction_;
  std::size_t wanted_;
  long double limit_;
  std::vector<long double> values_;
};

namespace {

// The next operand value beyond one, in a direction.
long double nextOperand(long double operand, int direction) {
  return std::nextafter(static_cast<double>(operand), direction > 0 ? HUGE_VAL : -HUGE_VAL);
}

}  // namespace

std::vector<long double> ValueClasses::nearest(long double bound, int direction, std::size_t wanted,
                                               DigitSet set) const {
  return nearest(Asked::result, FoldLevel::sum, set, lead_ != 0, bound, direction, wanted,
                 direction * HUGE_VALL);
}

std::vector<long double> ValueClasses::nearest(Asked asked, FoldLevel level, DigitSet set, bool led,
                                               long double bound, int direction, std::size_t wanted,
                                               long double limit) const {
  std::vector<long double> found;
  auto within = [&](long double value) { return direction > 0 ? value <= limit : value >= limit; };
  if (wanted == 0 || !within(bound)) return found;
  if (asked == Asked::operand && kept(level, set)) {
    const std::vector<double>& values = table(level, set, led).values;
    if (direction > 0) {
      for (auto at = std::lower_bound(values.begin(), values.end(), bound);
           at != values.end() && found.size() < wanted && within(*at); ++at) {
        found.push_back(*at);
      }
    } else {
      for (auto at = std::upper_bound(values.begin(), values.end(), bound);
           at != values.begin() && found.size() < wanted && within(*(at - 1));) {
        found.push_back(*--at);
      }
    }
    return found;
  }
  if (asked == Asked::operand) {
    // A larger set: the results nearest the bound among those whose round
    // trips lie beyond it, then their round trips, until enough distinct
    // ones are found.
    // Of the results whose round trips lie at `operand` or beyond it in the
    // direction, the first; of those at it or before it, the last.
    auto firstRoundingTo = [&](long double operand) {
      return direction > 0 ? lowestRoundingFrom(operand) : highestRoundingTo(operand);
    };
    auto lastRoundingTo = [&](long double operand) {
      return direction > 0 ? highestRoundingTo(operand) : lowestRoundingFrom(operand);
    };
    const long double resultLimit =
        std::isinf(limit) ? limit : lastRoundingTo(static_cast<double>(limit));
    for (long double from = bound; found.size() < wanted && within(from);) {
      // Unbounded (infinite, or the largest value) where every result rounds
      // beyond `from`, or none does.
      const long double edge = firstRoundingTo(from);
      const std::size_t asking = wanted - found.size();
      const std::vector<long double> results =
          nearest(Asked::result, level, set, led, edge, direction, asking, resultLimit);
      for (const long double result : results) {
        const long double operand = roundTrip(result);
        if (found.empty() || operand != found.back()) found.push_back(operand);
      }
      if (results.size() < asking) break;
      from = nextOperand(found.back(), direction);
    }
    return found;
  }
  if (level == FoldLevel::product) {
    const long double product = productOf(set);
    if ((direction > 0 ? product >= bound : product <= bound) && within(product)) {
      found.push_back(product);
    }
    return found;
  }
  NearestFew few(direction, wanted, limit);
  for (const long double value :
       nearest(asked, below(level), set, led, bound, direction, wanted, limit)) {
    few.offer(value);
  }
  for (DigitSet right = (set - 1) & set; right != 0; right = (right - 1) & set) {
    if (right & leadSet_ && led) continue;
    nearestSplit(asked, level, set & ~right, right, led, bound, direction, few);
  }
  return std::move(few).values();
}

void ValueClasses::nearestSplit(Asked asked, FoldLevel level, DigitSet left, DigitSet right,
                                bool led, long double bound, int direction, NearestFew& few) const {
  const char sign = signOf(level);
  auto asks = [asked](long double result) -> long double {
    return asked == Asked::result ? result : roundTrip(result);
  };
  // On the bound's far side, in the direction asked (the bound included).
  auto beyond = [&](long double value) { return direction > 0 ? value >= bound : value <= bound; };
  // The operands of one side (a table, or a larger set to ask) whose
  // results lie beyond the bound, nearest first, offered while they are
  // wanted; `upwards`: the result moves in the direction asked as the
  // operand rises.
  auto offerNearest = [&](const Table* table, FoldLevel sideLevel, DigitSet side, bool sideLed,
                          auto result, bool upwards) {
    auto far = [&](double operand) { return beyond(result(operand)); };
    auto take = [&](long double operand) {
      const long double value = result(static_cast<double>(operand));
      if (!few.wants(value)) return false;
      few.offer(value);
      return true;
    };
    if (table) {
      const auto& values = table->values;
      if (upwards) {
        for (auto at = std::partition_point(values.begin(), values.end(),
                                            [&](double v) { return !far(v); });
             at != values.end() && take(*at); ++at) {
        }
      } else {
        for (auto at = std::partition_point(values.begin(), values.end(), far);
             at != values.begin() && take(*(at - 1)); --at) {
        }
      }
      return;
    }
    const std::optional<double> edge = upwards ? firstWhere(far) : lastWhere(far);
    if (!edge) return;
    const int towards = upwards ? +1 : -1;
    for (long double from = *edge;;) {
      // The farthest operand whose result would still be kept.
      auto kept = [&](double operand) { return few.wants(result(operand)); };
      const std::optional<double> limit = upwards ? lastWhere(kept) : firstWhere(kept);
      if (!limit) return;
      constexpr std::size_t batch = 4;
      const std::vector<long double> operands =
          nearest(Asked::operand, sideLevel, side, sideLed, from, towards, batch, *limit);
      for (const long double operand : operands) {
        if (!take(operand)) return;
      }
      if (operands.size() < batch) return;
      from = nextOperand(operands.back(), towards);
    }
  };
  const Table* xs = keptTable(level, left, led);
  const Table* ys = keptTable(below(level), right, false);
  if (!xs && !ys) throw std::logic_error("a set asked about has more than twice the digits kept");
  if (ys && (!xs || ys->values.size() <= xs->values.size())) {
    // For each Y, the Xs nearest the bound's far side: the result rises with X.
    for (const double y : ys->values) {
      offerNearest(
          xs, level, left, led, [&](double x) { return asks(fold(sign, x, y)); }, direction > 0);
    }
    return;
  }
  // For each X, the Ys nearest the bound's far side: the result rises with Y
  // for "+" and falls with it for "-" and "/".
  const bool rises = sign == '+';
  for (const double x : xs->values) {
    offerNearest(
        ys, below(level), right, false, [&](double y) { return asks(fold(sign, x, y)); },
        rises == (direction > 0));
  }
}

namespace {

// An expression over a set's digits that is one product, first in byte
// order: the digits in increasing order, the lead first where there is one.
std::string productText(DigitSet set, int lead) {
  std::string text;
  auto append = [&](int digit) {
    if (!text.empty()) text += '*';
    text += static_cast<char>('0' + digit);
  };
  if (lead) append(lead);
  for (int digit = 1; digit <= 9; ++digit) {
    if (digit != lead && (set & (1u << (digit - 1)))) append(digit);
  }
  return text;
}

}  // namespace

std::optional<std::string> ValueClasses::firstExpression(long double value, DigitSet set) const {
  FirstTexts memo;
  return first(Asked::result, FoldLevel::sum, set, lead_ != 0, {value, value}, memo);
}

// The first expression in byte order of `level` over `set` whose result (or
// its round trip) lies within. All of them have the same length, so the
// first is the least text.
std::optional<std::string> ValueClasses::first(Asked asked, FoldLevel level, DigitSet set, bool led,
                                               Interval within, FirstTexts& memo) const {
  if (asked == Asked::operand && kept(level, set)) {
    // Nothing to look for where no class lies within.
    const Table& t = table(level, set, led);
    if (std::lower_bound(t.values.begin(), t.values.end(), within.low) ==
        std::upper_bound(t.values.begin(), t.values.end(), within.high)) {
      return std::nullopt;
    }
  } else if (asked == Asked::operand) {
    const ResultInterval results = resultsRoundingInto(within.low, within.high);
    if (!(results.low <= results.high)) return std::nullopt;
    return first(Asked::result, level, set, led, {results.low, results.high}, memo);
  }
  if (level == FoldLevel::product) {
    const double product = productOf(set);
    if (!(product >= within.low && product <= within.high)) return std::nullopt;
    return productText(set, led ? lead_ : 0);
  }
  const auto key = std::make_tuple(asked == Asked::result, static_cast<int>(level), set, led,
                                   within.low, within.high);
  if (const auto known = memo.find(key); known != memo.end()) return known->second;

  std::optional<std::string> best = first(asked, below(level), set, led, within, memo);
  auto consider = [&](const std::string& left, const std::optional<std::string>& right) {
    if (!right) return;
    std::string text = left + signOf(level) + *right;
    if (!best || text < *best) best = std::move(text);
  };
  // Whether a left part could still begin a text before the best one.
  auto mayLead = [&](const std::string& left) {
    return !best || left <= std::string_view(*best).substr(0, left.size());
  };
  const char sign = signOf(level);
  auto asks = [asked](long double result) -> long double {
    return asked == Asked::result ? result : roundTrip(result);
  };
  for (DigitSet right = (set - 1) & set; right != 0; right = (right - 1) & set) {
    if (right & leadSet_ && led) continue;
    const DigitSet left = set & ~right;
    const Table* xs = keptTable(level, left, led);
    const Table* ys = keptTable(below(level), right, false);
    if (!xs && !ys) throw std::logic_error("a set asked about has more than twice the digits kept");
    if (ys && (!xs || ys->values.size() <= xs->values.size())) {
      for (const double y : ys->values) {
        auto reaches = [&](double x) { return asks(fold(sign, x, y)) >= within.low; };
        auto staysBelow = [&](double x) { return asks(fold(sign, x, y)) <= within.high; };
        Interval xsWithin{};
        if (xs) {
          const auto [low, high] = keptOperandsWithin(xs->values, reaches, staysBelow, true);
          if (low == high) continue;
          xsWithin = {xs->values[low], xs->values[high - 1]};
        } else if (const auto operands = operandsWithin(reaches, staysBelow, true)) {
          xsWithin = {operands->first, operands->second};
        } else {
          continue;
        }
        const std::optional<std::string> x =
            first(Asked::operand, level, left, led, xsWithin, memo);
        if (!x || !mayLead(*x)) continue;
        consider(*x, first(Asked::operand, below(level), right, false, {y, y}, memo));
      }
      continue;
    }
    const bool rises = sign == '+';
    for (const double x : xs->values) {
      auto reaches = [&](double y) { return asks(fold(sign, x, y)) >= within.low; };
      auto staysBelow = [&](double y) { return asks(fold(sign, x, y)) <= within.high; };
      Interval ysWithin{};
      if (ys) {
        const auto [low, high] = keptOperandsWithin(ys->values, reaches, staysBelow, rises);
        if (low == high) continue;
        ysWithin = {ys->values[low], ys->values[high - 1]};
      } else if (const auto operands = operandsWithin(reaches, staysBelow, rises)) {
        ysWithin = {operands->first, operands->second};
      } else {
        continue;
      }
      const std::optional<std::string> leftText =
          first(Asked::operand, level, left, led, {x, x}, memo);
      if (!leftText || !mayLead(*leftText)) continue;
      consider(*leftText, first(Asked::operand, below(level), right, false, ysWithin, memo));
    }
  }
  memo.emplace(key, best);
  return best;
}

}  // namespace ninefold
