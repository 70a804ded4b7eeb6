#include "solver/value_tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

#include "arithmetic/round_trip.h"
#include "arithmetic/x87_precision.h"
#include "solver/double_keys.h"

namespace ninefold {
namespace {

// An operand value (as its key), how many expressions take it, and the
// first of them.
template <bool WithFirst>
struct Entry {
  std::uint64_t key;  // keyOfDouble: never 0, which marks a free slot
  std::uint64_t count;
  std::uint64_t first;
  void takeFirst(std::uint64_t other) { first = std::min(first, other); }
};
// Without first expressions a third smaller, which the gathering's memory
// traffic feels.
template <>
struct Entry<false> {
  std::uint64_t key;
  std::uint64_t count;
  Entry(std::uint64_t k, std::uint64_t c, std::uint64_t = 0) : key(k), count(c) {}
  Entry() : key(0), count(0) {}
  static constexpr std::uint64_t first = 0;
  void takeFirst(std::uint64_t) {}
};

// The entries of one table as they come, a value many times over: each
// value once, its counts added and its least first text kept. A table's
// pairs come by the hundred thousand and its distinct values are a tenth
// to a twentieth of them, so the entries are dealt by a hash of their
// value to many small heaps, each gathered now and then in slots that
// stay in the processor's nearest cache: a table of slots as large as all
// the values, or a sort of every pair, would wait on memory at every
// entry, and the heaps never hold much more than the distinct values.
template <bool WithFirst>
class Gathering {
  using Entry = ninefold::Entry<WithFirst>;

 public:
  void clear() {
    for (std::vector<Entry>& heap : heaps_) heap.clear();
    limits_.assign(heaps_.size(), smallestLimit);
  }
  void add(std::uint64_t key, std::uint64_t count, std::uint64_t first) {
    const auto h = static_cast<std::size_t>(hashOf(key) >> (64 - heapBits));
    heaps_[h].push_back(Entry{key, count, first});
    if (heaps_[h].size() >= limits_[h]) {
      gather(heaps_[h]);
      limits_[h] = std::max(smallestLimit, 2 * heaps_[h].size());
    }
  }
  // The values in increasing order.
  ClassTable table() {
    std::vector<Entry> distinct;
    for (std::vector<Entry>& heap : heaps_) {
      gather(heap);
      distinct.insert(distinct.end(), heap.begin(), heap.end());
    }
    std::sort(distinct.begin(), distinct.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    ClassTable table;
    table.values.reserve(distinct.size());
    table.countBelow.reserve(distinct.size() + 1);
    if (WithFirst) table.firstTexts.reserve(distinct.size());
    table.countBelow.push_back(0);
    for (const Entry& entry : distinct) {
      table.values.push_back(doubleOfKey(entry.key));
      table.countBelow.push_back(table.countBelow.back() + entry.count);
      if (WithFirst) table.firstTexts.push_back(entry.first);
    }
    return table;
  }

 private:
  static constexpr int heapBits = 10;
  // A heap is gathered once it holds this many entries, or twice as many
  // as its distinct values were: it never holds many more than those.
  static constexpr std::size_t smallestLimit = 256;
  static std::uint64_t hashOf(std::uint64_t key) {
    return key * 0x9e3779b97f4a7c15;  // 2^64 over the golden ratio
  }
  // A heap's entries, each value once: open addressing over a power of
  // two of slots, at most half of them taken.
  void gather(std::vector<Entry>& heap) {
    if (heap.empty()) return;
    int slotBits = 4;
    while ((std::size_t{1} << slotBits) < 2 * heap.size()) ++slotBits;
    const std::size_t mask = (std::size_t{1} << slotBits) - 1;
    slots_.assign(mask + 1, Entry{});
    for (const Entry& entry : heap) {
      // The hash's next bits after those that chose the heap (its low
      // bits would follow the value's low bits, mostly zeros).
      for (auto i = static_cast<std::size_t>((hashOf(entry.key) << heapBits) >> (64 - slotBits));;
           ++i) {
        Entry& slot = slots_[i & mask];
        if (slot.key == 0) {
          slot = entry;
          break;
        }
        if (slot.key == entry.key) {
          slot.count += entry.count;
          slot.takeFirst(entry.first);
          break;
        }
      }
    }
    heap.clear();
    for (const Entry& slot : slots_) {
      if (slot.key != 0) heap.push_back(slot);
    }
  }

  std::vector<std::vector<Entry>> heaps_ = std::vector<std::vector<Entry>>(1u << heapBits);
  std::vector<std::size_t> limits_;
  std::vector<Entry> slots_;
};

}  // namespace

// Each builder's gatherings, the same table after table (a thread's own
// objects, not thread_local ones: those Windows' runtime frees at the
// thread's end, twice).
struct ValueTables::Scratch {
  Gathering<true> withFirsts;
  Gathering<false> withoutFirsts;
};

ValueTables::ValueTables(int lead, unsigned threads, KeptSizes kept, bool firsts,
                         const std::atomic<bool>* stop)
    : lead_(lead), kept_(kept), firsts_(firsts), stop_(stop) {
  if (lead < 0 || lead > 9) throw std::invalid_argument("a lead digit is 1 to 9, or 0 for none");
  if (!(kept.sum >= 1 && kept.group >= kept.sum && kept.chain >= kept.group && kept.chain <= 8)) {
    throw std::invalid_argument("kept sets grow from the sums to the chains, at most 8 digits");
  }
  for (auto& tables : tables_) tables.resize(foldLevels * digitSets);
  build(threads);
}

int ValueTables::keptAt(FoldLevel level) const {
  switch (level) {
    case FoldLevel::product: return 8;  // a product of nine is no operand
    case FoldLevel::chain: return kept_.chain;
    case FoldLevel::group: return kept_.group;
    case FoldLevel::sum: return kept_.sum;
  }
  return 0;
}

bool ValueTables::kept(FoldLevel level, DigitSet set) const {
  return digitsIn(set) <= keptAt(level);
}

const ClassTable& ValueTables::table(FoldLevel level, DigitSet set, bool led) const {
  if (!kept(level, set) || !needed(set, led)) {
    throw std::logic_error("a table asked for that is not kept");
  }
  return tables_[led][static_cast<int>(level) * digitSets + static_cast<int>(set)];
}

// With a lead, the sets that hold it are only ever led, the others never.
bool ValueTables::needed(DigitSet set, bool led) const {
  if (led) return (set & leadSet()) != 0;
  return lead_ == 0 || (set & leadSet()) == 0;
}

// The entries of one table: the level below's over the same set (an
// expression without the level's sign), then every pair over every split.
ClassTable ValueTables::built(FoldLevel level, DigitSet set, bool led, Scratch& scratch) const {
  if (firsts_) {
    scratch.withFirsts.clear();
    return builtWith<true>(level, set, led, scratch.withFirsts);
  }
  scratch.withoutFirsts.clear();
  return builtWith<false>(level, set, led, scratch.withoutFirsts);
}

template <bool WithFirst, class Entries>
ClassTable ValueTables::builtWith(FoldLevel level, DigitSet set, bool led, Entries& entries) const {
  if (level == FoldLevel::product) {
    entries.add(keyOfDouble(productOf(set)), productCount(set, led),
                WithFirst ? firstProductText(set, led ? lead_ : 0).shortWord() : 0);
    return entries.table();
  }
  const ClassTable& single = table(below(level), set, led);
  for (std::size_t i = 0; i < single.size(); ++i) {
    entries.add(keyOfDouble(single.values[i]), single.countOf(i),
                WithFirst ? single.firstTexts[i] : 0);
  }
  for (DigitSet right = (set - 1) & set; right != 0; right = (right - 1) & set) {
    if (led && (right & leadSet())) continue;  // the lead comes first, on the left
    gatherSplit<WithFirst>(level, set, led, right, entries);
  }
  return entries.table();
}

// Every pair of an X over the left part with a Y over the right one.
template <bool WithFirst, class Entries>
void ValueTables::gatherSplit(FoldLevel level, DigitSet set, bool led, DigitSet right,
                              Entries& entries) const {
  const char sign = signOf(level);
  const ClassTable& xs = table(level, set & ~right, led);
  const ClassTable& ys = table(below(level), right, false);
  const int rightLength = textLength(digitsIn(right));
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const std::uint64_t xCount = xs.countOf(i);
    for (std::size_t j = 0; j < ys.size(); ++j) {
      const std::uint64_t key = keyOfDouble(roundTrip(fold(sign, xs.values[i], ys.values[j])));
      std::uint64_t first = 0;
      if constexpr (WithFirst) {
        first = joined(xs.firstOf(i), sign, ys.firstOf(j), rightLength).shortWord();
      }
      entries.add(key, xCount * ys.countOf(j), first);
    }
  }
}

// Every kept level of one set, from the chains up.
void ValueTables::buildSet(DigitSet set, bool led, Scratch& scratch) {
  for (int level = 1; level < foldLevels; ++level) {
    const auto foldLevel = static_cast<FoldLevel>(level);
    if (kept(foldLevel, set)) slot(foldLevel, set, led) = built(foldLevel, set, led, scratch);
  }
}

ClassTable& ValueTables::slot(FoldLevel level, DigitSet set, bool led) {
  return tables_[led][static_cast<int>(level) * digitSets + static_cast<int>(set)];
}

void ValueTables::build(unsigned threads) {
  // One builder's gatherings for each thread.
  std::vector<Scratch> scratches(std::max(1u, threads));
  // Products are one value a set: every set has its own.
  for (DigitSet set = 1; set < digitSets; ++set) {
    for (const bool led : {false, true}) {
      if (needed(set, led) && kept(FoldLevel::product, set)) {
        slot(FoldLevel::product, set, led) = built(FoldLevel::product, set, led, scratches.front());
      }
    }
  }
  for (int size = 1; size <= kept_.chain; ++size) buildSize(size, scratches);
}

// Sets of one size depend only on smaller ones (and a level on the one
// below over the same set), so each size is built on all the threads.
void ValueTables::buildSize(int size, std::vector<Scratch>& scratches) {
  std::vector<std::pair<DigitSet, bool>> work;
  for (DigitSet set = 1; set < digitSets; ++set) {
    if (digitsIn(set) != size) continue;
    for (const bool led : {false, true}) {
      if (needed(set, led)) work.emplace_back(set, led);
    }
  }
  // The sets in turn to whichever thread is free: their tables differ in size.
  std::atomic<std::size_t> next{0};
  auto buildSome = [&](std::size_t worker) {
    ensureExtendedPrecision();
    for (std::size_t i; (i = next++) < work.size();) {
      if (stop_ && stop_->load(std::memory_order_relaxed)) return;
      buildSet(work[i].first, work[i].second, scratches[worker]);
    }
  };
  const std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>(scratches.size(), work.size()));
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < workers; ++t) helpers.emplace_back(buildSome, t);
  buildSome(0);
  for (std::thread& helper : helpers) helper.join();
}

void ValueTables::orderByFractions(unsigned threads) {
  std::vector<ClassTable*> unordered;
  for (auto& tables : tables_) {
    for (ClassTable& table : tables) {
      if (table.size() > 0 && table.byFraction.size() != table.size()) unordered.push_back(&table);
    }
  }
  auto orderSome = [&](std::size_t first, std::size_t step) {
    for (std::size_t t = first; t < unordered.size(); t += step) {
      ClassTable& table = *unordered[t];
      table.byFraction.resize(table.size());
      for (std::uint32_t i = 0; i < table.size(); ++i) table.byFraction[i] = i;
      auto fraction = [&](std::uint32_t i) {
        return table.values[i] - std::floor(table.values[i]);
      };
      std::sort(table.byFraction.begin(), table.byFraction.end(),
                [&](std::uint32_t a, std::uint32_t b) { return fraction(a) < fraction(b); });
      table.fractions.resize(table.size());
      for (std::size_t i = 0; i < table.size(); ++i)
        table.fractions[i] = fraction(table.byFraction[i]);
    }
  };
  const std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>(threads, unordered.size()));
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < workers; ++t) helpers.emplace_back(orderSome, t, workers);
  orderSome(0, workers);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace ninefold
