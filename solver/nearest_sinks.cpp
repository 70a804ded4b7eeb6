/*
 * Lists the expressions whose value equals one of the given values, each in the text belonging to
 * that value. The values are sorted once for binary search, and their smallest and largest bound
 * the estimates worth a closer look.
 */
#include "solver/nearest_sinks.h"

#include <algorithm>

namespace ninefold {

ValuesListSink::ValuesListSink(std::vector<long double> values, WalkControl& control)
    : TakingSink(control) {
  for (std::size_t i = 0; i < values.size(); ++i) byValue_.emplace_back(values[i], i);
  std::sort(byValue_.begin(), byValue_.end());
  // With low 1 above high 0, no estimate can pass, so an empty list of values selects nothing.
  criterion_ = byValue_.empty() ? LeafCriterion{LeafCriterion::Kind::interval, 1, 0, 0}  // none
                                : estimatesWithin(byValue_.front().first, byValue_.back().first);
}

void ValuesListSink::take(long double value, const char* expression) {
  const auto at = std::lower_bound(byValue_.begin(), byValue_.end(), value,
                                   [](const std::pair<long double, std::size_t>& kept,
                                      long double v) { return kept.first < v; });
  // The criterion spans the whole range, so values lying between the wanted ones arrive here too
  // and are dropped.
  if (at == byValue_.end() || at->first != value || !lists_) return;
  if (lists_->size() < byValue_.size()) lists_->resize(byValue_.size());
  (*lists_)[at->second].append(expression, expressionLength).push_back('\n');
}

}  // namespace ninefold
