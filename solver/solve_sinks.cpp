#include "solver/solve_sinks.h"

namespace ninefold {

void WholeTally::merge(const WholeTally& other) {
  for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
  for (const auto& [whole, count] : other.outside_) outside_[whole] += count;
  results_ += other.results_;
  wholes_ += other.wholes_;
}

std::vector<std::pair<std::int64_t, std::uint64_t>> WholeTally::entries() const {
  std::map<std::int64_t, std::uint64_t> all = outside_;
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    if (counts_[i] != 0) all[static_cast<std::int64_t>(i) - valueBound] = counts_[i];
  }
  return {all.begin(), all.end()};
}

}  // namespace ninefold
