#include "solver/nearest_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ninefold {
namespace {

constexpr long double infinity = std::numeric_limits<long double>::infinity();
// More than the relative rounding of two extended operations.
constexpr long double roundingAllowance = 0x1p-62L;

int signOf(long double value) { return (value > 0) - (value < 0); }

bool firstIsEarlier(const std::array<char, expressionLength>& a,
                    const std::array<char, expressionLength>& b) {
  return std::memcmp(a.data(), b.data(), expressionLength) < 0;
}

}  // namespace

Nearness::Nearness(const WrittenNumber& x)
    : exact_(x.exact()), extended_(x.extended()), error_(0), beyondRange_(0) {
  if (std::isinf(extended_)) {
    beyondRange_ = signOf(extended_);
  } else if (compare(ExactNumber::of(extended_), exact_) != 0) {
    // X rounds to extended_, so it lies within half its spacing there.
    const long double magnitude = std::fabs(extended_);
    error_ = std::nextafter(magnitude, infinity) - magnitude;
  }
}

// Where value − extended_ is clearly further from zero than X is from
// extended_, the extended difference has the sign of the exact one.
int Nearness::side(long double value) const {
  if (beyondRange_ != 0) return -beyondRange_;
  const long double apart = value - extended_;
  if (error_ == 0 || std::fabs(apart) > 2 * error_) return signOf(apart);
  return compare(ExactNumber::of(value), exact_);
}

int Nearness::compareDistances(long double a, long double b) const {
  if (a == b) return 0;
  const int sideA = side(a), sideB = side(b);
  if (sideA == 0 || sideB == 0) return sideA == 0 ? -1 : 1;
  // On the same side, the one nearer to X is the nearer.
  if (sideA == sideB) return (sideA > 0) == (a < b) ? -1 : 1;
  // On either side: low is the farther when X − low > high − X, that is
  // when 2X − low − high > 0.
  const long double low = sideA < 0 ? a : b;
  const long double high = sideA < 0 ? b : a;
  const long double below = extended_ - low, above = high - extended_;
  const long double estimate = below - above;
  int lowFarther;
  if (std::fabs(estimate) >
      2 * error_ + roundingAllowance * (std::fabs(below) + std::fabs(above))) {
    lowFarther = signOf(estimate);
  } else {
    lowFarther = (exact_.doubled() - ExactNumber::of(low) - ExactNumber::of(high)).sign();
  }
  return low == a ? lowFarther : -lowFarther;
}

std::pair<long double, long double> Nearness::within(long double far) const {
  long double mirror = beyondRange_ != 0 ? beyondRange_ * infinity : 2 * extended_ - far;
  const long double slack = 2 * error_ + roundingAllowance * std::fabs(mirror) +
                            std::numeric_limits<long double>::denorm_min();
  if (mirror < far) return {mirror - slack, far};
  return {far, mirror + slack};
}

bool NearestValues::take(long double value, const char* expression) {
  const auto at = std::lower_bound(values_.begin(), values_.end(), value,
                                   [](const Value& kept, long double v) { return kept.value < v; });
  if (at != values_.end() && at->value == value) {
    ++at->count;
    return false;
  }
  // Beyond the kept ones, a value must come as near as the far end's other end.
  if (full()) {
    if (at == values_.begin() && nearness_->compareDistances(value, values_.back().value) > 0) {
      return false;
    }
    if (at == values_.end() && nearness_->compareDistances(value, values_.front().value) > 0) {
      return false;
    }
  }
  Value taken{value, 1, {}};
  std::copy_n(expression, expressionLength, taken.first.begin());
  insert(at, taken);
  return true;
}

void NearestValues::merge(const NearestValues& other) {
  for (const Value& value : other.values_) {
    const auto at =
        std::lower_bound(values_.begin(), values_.end(), value.value,
                         [](const Value& kept, long double v) { return kept.value < v; });
    if (at != values_.end() && at->value == value.value) {
      at->count += value.count;
      if (firstIsEarlier(value.first, at->first)) at->first = value.first;
    } else {
      insert(at, value);
    }
  }
}

void NearestValues::insert(std::vector<Value>::iterator at, const Value& value) {
  values_.insert(at, value);
  dropFarthest();
}

// The farthest of the kept values is at one end. Two ends equally far lie
// on either side of X: they go together, or stay together when only one
// would be one too many.
void NearestValues::dropFarthest() {
  while (values_.size() > count_) {
    const int farther = nearness_->compareDistances(values_.front().value, values_.back().value);
    if (farther > 0) {
      values_.erase(values_.begin());
    } else if (farther < 0) {
      values_.pop_back();
    } else if (values_.size() >= count_ + 2) {
      values_.erase(values_.begin());
      values_.pop_back();
    } else {
      return;
    }
  }
}

std::vector<NearestValues::Value> NearestValues::byDistance() const {
  std::vector<Value> sorted = values_;
  std::stable_sort(sorted.begin(), sorted.end(), [this](const Value& a, const Value& b) {
    return nearness_->compareDistances(a.value, b.value) < 0;
  });
  return sorted;
}

std::pair<long double, long double> NearestValues::window() const {
  if (!full()) return {-infinity, infinity};
  const long double front = values_.front().value, back = values_.back().value;
  return nearness_->within(nearness_->compareDistances(front, back) >= 0 ? front : back);
}

}  // namespace ninefold
