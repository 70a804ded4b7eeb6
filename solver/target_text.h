#pragma once
// The target side of the search's comparison: which texts a result can have
// at all, and which extended values are written as a given one.

#include <optional>
#include <string>
#include <string_view>

namespace ninefold {

// The extended values whose number text is a given one, from low to high
// inclusive. formatNumber only ever rounds the magnitude, so these values
// lie side by side.
struct TextInterval {
  long double low;
  long double high;
};

// A target read once: its values when it is a number text (one that
// formatNumber writes for the value it reads as), otherwise why no result
// can ever be written so, as a clause ("it is not a number").
struct TargetReading {
  std::optional<TextInterval> values;
  std::string fault;  // when there are no values
};
TargetReading readTarget(std::string_view target, char decimalSeparator);

// The values of what is known to be a number text (formatNumber's own).
TextInterval valuesWrittenAs(std::string_view numberText, char decimalSeparator);

}  // namespace ninefold
