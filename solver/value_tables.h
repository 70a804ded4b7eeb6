#pragma once
// The value classes' tables: for each set of digits small enough and each
// level of the grammar (solver/fold_grammar.h), the distinct operand values
// that its expressions take, sorted, with how many expressions take each
// and the first of them in byte order. Questions about larger sets split
// them until one side of every split is a table (solver/class_descent.h).

#include <atomic>
#include <cstdint>
#include <vector>

#include "solver/fold_grammar.h"
#include "solver/packed_text.h"

namespace ninefold {

// The largest sets kept at each level (products are one value a set and
// kept for every set that can be an operand, of up to eight digits). Each level keeps at least as
// much as the one above, and one side of every split of nine digits is kept: a group side of up to
// seven digits leaves a sum side of two or more, kept up to six; a chain
// side of up to eight leaves a group side of one. The tests keep fewer,
// so that questions about smaller sets split deeper.
struct KeptSizes {
  int chain, group, sum;
};
// What the tool keeps, measured on two cores: groups of seven take 26,000
// values a set and a tenth of a second to build, and save the questions a
// descent into them for every sum of two digits beside them; sums of seven
// (49,000 values a set) would take longer to build than they save a target.
inline constexpr KeptSizes keptForSpeed{8, 7, 6};

// One kept set at one level: its operand values, increasing.
struct ClassTable {
  std::vector<double> values;
  std::vector<std::uint64_t> countBelow;  // countBelow[i]: the expressions of values[0, i)
  std::vector<std::uint64_t> firstTexts;  // each value's first expression (PackedText's short word)
  // The values' indices in the order of their fractional parts, and those
  // parts (value - floor(value), exact for every operand): where a sum with
  // a given value lies near a whole number. Made for the tally alone.
  std::vector<std::uint32_t> byFraction;
  std::vector<double> fractions;

  std::size_t size() const { return values.size(); }
  std::uint64_t countOf(std::size_t i) const { return countBelow[i + 1] - countBelow[i]; }
  std::uint64_t countOf(std::size_t first, std::size_t last) const {
    return countBelow[last] - countBelow[first];
  }
  // Where the first expressions are not kept: none.
  PackedText firstOf(std::size_t i) const {
    return firstTexts.empty() ? PackedText::none() : PackedText::ofShort(firstTexts[i]);
  }
};

class ValueTables {
 public:
  // The tables of the whole space, or with lead from 1 to 9 those of the
  // expressions that begin with it (the sets that hold the lead are led,
  // those without it are what follows it). Built on `threads` threads; the
  // tables do not depend on how many.
  // firsts: whether each value's first expression is kept (what --nearest
  // tells of its values; the counts never need them).
  // stop: once set, the build ends at the next table, the tables unfinished.
  ValueTables(int lead, unsigned threads, KeptSizes kept, bool firsts = true,
              const std::atomic<bool>* stop = nullptr);
  bool keepsFirsts() const { return firsts_; }

  int lead() const { return lead_; }
  DigitSet leadSet() const { return setOfDigit(lead_); }
  KeptSizes keptSizes() const { return kept_; }

  bool kept(FoldLevel level, DigitSet set) const;
  // A kept table; led: of the expressions that begin with the lead (the
  // set holds it), otherwise of a set without it (or of any, with no lead).
  const ClassTable& table(FoldLevel level, DigitSet set, bool led) const;
  const ClassTable* keptTable(FoldLevel level, DigitSet set, bool led) const {
    return kept(level, set) ? &table(level, set, led) : nullptr;
  }
  // Orders every table's values by their fractional parts (once).
  void orderByFractions(unsigned threads);

 private:
  bool needed(DigitSet set, bool led) const;
  struct Scratch;
  ClassTable built(FoldLevel level, DigitSet set, bool led, Scratch& scratch) const;
  template <bool WithFirst, class Entries>
  ClassTable builtWith(FoldLevel level, DigitSet set, bool led, Entries& entries) const;
  template <bool WithFirst, class Entries>
  void gatherSplit(FoldLevel level, DigitSet set, bool led, DigitSet right, Entries& entries) const;
  void build(unsigned threads);
  void buildSize(int size, std::vector<Scratch>& scratches);
  void buildSet(DigitSet set, bool led, Scratch& scratch);
  ClassTable& slot(FoldLevel level, DigitSet set, bool led);
  int keptAt(FoldLevel level) const;

  int lead_;
  KeptSizes kept_;
  bool firsts_;
  const std::atomic<bool>* stop_;
  std::vector<ClassTable> tables_[2];  // by led, then level × 512 + set
};

}  // namespace ninefold
