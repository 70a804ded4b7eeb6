/*
 * Keeps the nearest texts on either side of a target up to date as values come in, and joins one
 * worker's neighbours and tallies to another's. Each nearer text narrows what the walk picks next.
 */
#include "solver/solve_sinks.h"

#include "arithmetic/number_text.h"

namespace ninefold {

void TargetSink::noteNeighbour(long double value, std::optional<NeighbourText>& nearest,
                               int direction) {
  if (nearest) {
    const bool beyond = direction < 0 ? value < nearest->values.low : value > nearest->values.high;
    if (beyond) return;
    if (value >= nearest->values.low && value <= nearest->values.high) {
      ++nearest->count;
      return;
    }
  }
  std::string text = formatNumber(value, separator_);
  const TextInterval values = valuesWrittenAs(text, separator_);
  nearest = NeighbourText{std::move(text), values, 1};
  // The criterion now reaches to the far edge of the new text's interval, so later expressions
  // with the same text are still picked and counted.
  followNeighbours();
}

void NeighbourTexts::merge(const NeighbourTexts& other) {
  auto nearer = [](std::optional<NeighbourText>& ours, const std::optional<NeighbourText>& theirs,
                   int direction) {
    if (!theirs) return;
    // The low ends serve for both sides, since different texts have separate intervals. A farther
    // text is dropped along with its count.
    if (!ours || (direction < 0 ? theirs->values.low > ours->values.low
                                : theirs->values.low < ours->values.low)) {
      ours = theirs;
    } else if (theirs->text == ours->text) {
      ours->count += theirs->count;
    }
  };
  nearer(below, other.below, -1);
  nearer(above, other.above, +1);
}

void WholeTally::merge(const WholeTally& other) {
  for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
  for (const auto& [whole, count] : other.outside_) outside_[whole] += count;
  results_ += other.results_;
  wholes_ += other.wholes_;
}

std::vector<std::pair<std::int64_t, std::uint64_t>> WholeTally::entries() const {
  std::map<std::int64_t, std::uint64_t> all = outside_;
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    // Index 0 stands for -valueBound. This overwrites nothing from `outside_`, where add() puts
    // only numbers beyond the range.
    if (counts_[i] != 0) all[static_cast<std::int64_t>(i) - valueBound] = counts_[i];
  }
  return {all.begin(), all.end()};
}

}  // namespace ninefold
