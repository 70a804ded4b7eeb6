#pragma once
// Expressions drawn as the search's attempts draw them, the same ones for
// the same seed of the counter that seeds the random source: the samples
// of the benchmark and of ninefold-random-expressions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/search.h"

namespace ninefold {

// Displays that only keep the texts, as the window's labels do, and of
// them the expression; the target is a fixed one.
class ExpressionDisplays : public SearchDisplays {
 public:
  explicit ExpressionDisplays(std::string target = "") : target_(std::move(target)) {}
  void setExpressionText(std::string_view text) override { expression.assign(text); }
  void setAttemptsText(std::string_view) override {}
  void setHitsText(std::string_view) override {}
  void setElapsedText(std::string_view) override {}
  std::string_view targetText() override { return target_; }
  void setListColour(std::uint32_t) override {}
  void addListLine(std::string_view) override {}
  std::string expression;

 private:
  std::string target_;
};

// A clock that stands still.
class FixedTimeOfDay : public TimeOfDaySource {
 public:
  std::string timeOfDayText() override { return "12:00:00"; }
};

std::vector<std::string> attemptExpressions(std::size_t count, std::uint32_t seed);

}  // namespace ninefold
