#pragma once
// The target side of the search's comparison: which texts a result can have
// at all, and which extended values are written as a given one.

#include <optional>
#include <string>
#include <string_view>

namespace ninefold {

// Empty when `target` is a number text, one that formatNumber writes for
// the value it reads as; otherwise why no result can ever be written so,
// as a clause ("it is not a number").
std::optional<std::string> targetFault(std::string_view target, char decimalSeparator);

// The extended values whose number text is `target`, from low to high
// inclusive. formatNumber only ever rounds the magnitude, so these values
// lie side by side.
struct TextInterval {
  long double low;
  long double high;
};

// `target` must be a number text (see targetFault).
TextInterval valuesWrittenAs(std::string_view target, char decimalSeparator);

}  // namespace ninefold
