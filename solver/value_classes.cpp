#include "solver/value_classes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

#include "arithmetic/round_trip.h"
#include "solver/double_keys.h"
#include "solver/open_folds.h"
#include "solver/whole_number.h"

namespace ninefold {
namespace {

long double nextUp(long double value) { return std::nextafter(value, HUGE_VALL); }

// How many expressions there are over a set of digits (with a lead: of
// those that begin with it).
std::uint64_t expressionsOver(DigitSet set, bool led) {
  const int digits = digitsIn(set);
  return productCount(set, led) * (std::uint64_t{1} << (2 * (digits - 1)));
}

}  // namespace

ResultInterval resultsRoundingInto(long double low, long double high) {
  const long double step = std::max(std::fabs(high) * 1e-16L, 1e-300L);
  const long double beyond =
      lowestExtendedWhere([&](long double v) { return roundTrip(v) > high; }, high, step);
  return {lowestRoundingFrom(low), std::nextafter(beyond, -HUGE_VALL)};
}

ValueClasses::ValueClasses(int lead, unsigned threads, KeptSizes kept, bool firsts,
                           const std::atomic<bool>* stop)
    : threads_(std::max(1u, threads)),
      stop_(stop),
      tables_(lead, threads_, kept, firsts, stop),
      descent_(std::make_unique<ClassDescent>(tables_, stop)) {}

ClassNode ValueClasses::top(DigitSet set) const {
  if (tables_.lead() && !(set & tables_.leadSet())) {
    throw std::invalid_argument("a set asked about holds the lead");
  }
  return {false, FoldLevel::sum, set, tables_.lead() != 0};
}

Buckets ValueClasses::describe(DigitSet set, std::span<const long double> cuts,
                               const BucketWants& wants,
                               const std::function<Listing(unsigned)>& listingFor) const {
  // Stopped, the tables may be unfinished: nothing is described with them.
  if (stopped()) return Buckets(cuts.size(), wants);
  return describeOnThreads(*descent_, top(set), cuts, wants, threads_, listingFor);
}

namespace {

// The cuts that part every window from what lies around it: its low end,
// and the value just above its high end.
std::vector<long double> cutsAround(std::span<const ValueClasses::Window> windows) {
  std::vector<long double> cuts;
  cuts.reserve(2 * windows.size());
  for (const ValueClasses::Window& window : windows) {
    cuts.push_back(window.low);
    cuts.push_back(nextUp(window.high));
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

// Bucket a + 1 is the first at or above a window's low end, bucket b the
// last below the value above its high end.
struct BucketRange {
  std::size_t a, b;
};
BucketRange bucketsOf(const std::vector<long double>& cuts, const ValueClasses::Window& window) {
  auto index = [&](long double cut) {
    return static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), cut) - cuts.begin());
  };
  return {index(window.low), index(nextUp(window.high))};
}

}  // namespace

// One descent: the counts of the buckets inside the windows, and the
// lowest and highest value of every bucket, from which the results
// nearest each window come.
std::vector<ValueClasses::WindowAnswer> ValueClasses::answer(std::span<const Window> windows,
                                                             DigitSet set) const {
  const std::vector<long double> cuts = cutsAround(windows);
  BucketWants wants;
  wants.extremes = true;
  const Buckets buckets = describe(set, cuts, wants);
  const std::size_t n = buckets.size();
  // The expressions below each bucket, and the nearest filled bucket at
  // or before each (at or after it).
  constexpr std::size_t none = ~std::size_t{0};
  std::vector<std::uint64_t> countBelow(n + 1);
  std::vector<std::size_t> filledBefore(n), filledAfter(n + 1, none);
  for (std::size_t j = 0; j < n; ++j) {
    countBelow[j + 1] = countBelow[j] + buckets.count[j];
    filledBefore[j] = buckets.count[j] ? j : j > 0 ? filledBefore[j - 1] : none;
  }
  for (std::size_t j = n; j-- > 0;) filledAfter[j] = buckets.count[j] ? j : filledAfter[j + 1];
  std::vector<WindowAnswer> answers(windows.size());
  for (std::size_t k = 0; k < windows.size(); ++k) {
    const auto [a, b] = bucketsOf(cuts, windows[k]);
    WindowAnswer& answer = answers[k];
    if (b > a) answer.count = countBelow[b + 1] - countBelow[a + 1];
    if (filledBefore[a] != none) answer.below = buckets.highest[filledBefore[a]];
    if (filledAfter[b + 1] != none) answer.above = buckets.lowest[filledAfter[b + 1]];
  }
  return answers;
}

std::uint64_t ValueClasses::count(long double low, long double high, DigitSet set) const {
  if (!(low <= high)) return 0;
  const Window window{low, high};
  return answer(std::span(&window, 1), set).front().count;
}

std::vector<ValueClasses::Value> ValueClasses::valuesWithin(Window window, DigitSet set) const {
  return listWithin(window, set, SIZE_MAX).value_or(std::vector<Value>{});
}

std::optional<std::vector<ValueClasses::Value>> ValueClasses::listWithin(
    Window window, DigitSet set, std::size_t mostListed) const {
  if (!tables_.keepsFirsts()) throw std::logic_error("values asked for without their firsts");
  if (!(window.low <= window.high)) return std::vector<Value>{};
  const long double cuts[] = {window.low, nextUp(window.high)};
  std::atomic<bool> tooMany{false};
  std::atomic<std::size_t> listedCount{0};
  BucketWants wants;
  wants.listed = {0, 1, 0};
  wants.abandon = &tooMany;
  std::vector<std::vector<ListedValue>> listed(threads_);
  describe(set, cuts, wants, [&](unsigned thread) -> Listing {
    return [&, thread](std::size_t, const ListedValue& value) {
      if (++listedCount > mostListed) tooMany = true;
      listed[thread].push_back(value);
    };
  });
  if (tooMany) return std::nullopt;
  std::vector<ListedValue> all = std::move(listed.front());
  for (std::size_t t = 1; t < listed.size(); ++t) {
    all.insert(all.end(), listed[t].begin(), listed[t].end());
    std::vector<ListedValue>().swap(listed[t]);
  }
  std::sort(all.begin(), all.end(),
            [](const ListedValue& a, const ListedValue& b) { return a.value < b.value; });
  // Each value from every part that gives it: the counts add up, the least
  // first expression is the first.
  std::vector<Value> values;
  std::vector<PackedText> firsts;
  for (const ListedValue& one : all) {
    if (!values.empty() && values.back().value == one.value) {
      values.back().count += one.count;
      firsts.back() = std::min(firsts.back(), one.first);
    } else {
      values.push_back({one.value, one.count, {}});
      firsts.push_back(one.first);
    }
  }
  const int length = textLength(digitsIn(set));
  for (std::size_t i = 0; i < values.size(); ++i) values[i].first = firsts[i].text(length);
  return values;
}

std::vector<ValueClasses::Value> ValueClasses::nearest(long double bound, int direction,
                                                       std::size_t wanted, DigitSet set) const {
  if (direction > 0) return nearestSides(bound, 0, wanted, set).above;
  return nearestSides(nextUp(bound), wanted, 0, set).below;
}

namespace {

// One side of a window about a bound: from the result nearest the bound
// on it, `width` on, until it holds `wanted` distinct results or all.
struct WindowSide {
  std::optional<long double> nearest;
  std::size_t wanted;
  long double width = 0;

  // A width that takes every result there is.
  static constexpr long double beyondAll = 2 * operandBound;

  // The first width: what `wanted` values would take at `distance` (from
  // the bound to the nearest one), but no more than a thousandth of that
  // value's size: beyond the space's results (1E10, say) the distance
  // says nothing.
  WindowSide(std::optional<long double> nearestOne, long double distance, std::size_t wantedOnes)
      : nearest(nearestOne), wanted(wantedOnes) {
    constexpr long double sizeShare = 0x1p-10L, smallestWidth = 0x1p-40L;
    if (!nearest) return;
    width = std::max(
        std::min(distance * 2 * static_cast<long double>(wanted), std::fabs(*nearest) * sizeShare),
        smallestWidth);
  }
  bool done(std::size_t found) const { return !nearest || found >= wanted || width > beyondAll; }
  // Halfway back to a narrower width that listed too few.
  void narrowTowards(const WindowSide& narrower) { width = (width + narrower.width) / 2; }
  // Wider by the density found, at least twice.
  void widen(std::size_t found) {
    width *=
        found
            ? std::max(2.0L, 2 * static_cast<long double>(wanted) / static_cast<long double>(found))
            : 16.0L;
  }
  // The window's end on this side (direction -1 or +1), or `otherwise`
  // where nothing is wanted of it.
  long double end(int direction, long double otherwise) const {
    if (!nearest) return otherwise;
    if (width > beyondAll) return direction * HUGE_VALL;
    return *nearest + direction * width;
  }
};

}  // namespace

// A window about the results nearest the bound, listed, and widened on a
// side that holds too few until it holds enough or all there are. A
// window that would list too much (a region of dense values reached in
// one widening) is narrowed again, halfway back each time.
ValueClasses::Sides ValueClasses::nearestSides(long double bound, std::size_t wantedBelow,
                                               std::size_t wantedAbove, DigitSet set) const {
  // Classes of pairs listed at most: some twenty megabytes.
  constexpr std::size_t mostListed = std::size_t{1} << 19;
  const Window at{bound, bound};
  const WindowAnswer nearestOnes = answer(std::span(&at, 1), set).front();
  const std::optional<long double> firstAbove = nearestOnes.count ? bound : nearestOnes.above;
  WindowSide below(wantedBelow ? nearestOnes.below : std::nullopt,
                   bound - nearestOnes.below.value_or(bound), wantedBelow);
  WindowSide above(wantedAbove ? firstAbove : std::nullopt,
                   nearestOnes.above.value_or(bound) - bound, wantedAbove);
  Sides sides;
  WindowSide lastBelow = below, lastAbove = above;  // the widths that listed too few
  for (;;) {
    const std::optional<std::vector<Value>> values = listWithin(
        {below.end(-1, bound), above.end(+1, std::nextafter(bound, -HUGE_VALL))}, set, mostListed);
    if (stopped()) return {};
    if (!values) {
      below.narrowTowards(lastBelow);
      above.narrowTowards(lastAbove);
      continue;
    }
    const auto split = std::lower_bound(values->begin(), values->end(), bound,
                                        [](const Value& v, long double b) { return v.value < b; });
    sides.below.assign(std::make_reverse_iterator(split), values->rend());
    sides.above.assign(split, values->end());
    const bool belowDone = below.done(sides.below.size());
    const bool aboveDone = above.done(sides.above.size());
    if (belowDone && aboveDone) break;
    lastBelow = below;
    lastAbove = above;
    if (!belowDone) below.widen(sides.below.size());
    if (!aboveDone) above.widen(sides.above.size());
  }
  sides.below.resize(std::min(sides.below.size(), wantedBelow));
  sides.above.resize(std::min(sides.above.size(), wantedAbove));
  return sides;
}

WholeTally ValueClasses::wholeTally() {
  // A text is whole only for a value that near a whole number; the text
  // of each value found decides.
  if (stopped()) return {};
  tables_.orderByFractions(threads_);
  BucketWants wants;
  wants.nearWhole = BucketWants::NearWhole{0, wholeTextReach};
  std::vector<WholeTally> tallies(threads_);
  describe(everyDigit, {}, wants, [&](unsigned thread) -> Listing {
    return [&tallies, thread](std::size_t, const ListedValue& value) {
      if (const auto whole = wholeNumberWritten(value.value)) {
        tallies[thread].add(*whole, value.count);
      }
    };
  });
  for (std::size_t t = 1; t < tallies.size(); ++t) tallies[0].merge(tallies[t]);
  tallies[0].addResults(expressionsOver(everyDigit, tables_.lead() != 0));
  return std::move(tallies[0]);
}

std::vector<ValueClasses::Class> ValueClasses::classesOf(FoldLevel level, DigitSet set,
                                                         bool led) const {
  const ClassTable& table = tables_.table(level, set, led);
  std::vector<Class> classes;
  for (std::size_t i = 0; i < table.size(); ++i)
    classes.push_back({table.values[i], table.countOf(i)});
  return classes;
}

}  // namespace ninefold
