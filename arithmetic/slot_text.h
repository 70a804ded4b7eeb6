#pragma once
// A short text of fixed capacity: one slot of the evaluator. Every number
// text and sign fits, and the folds copy slots without touching the heap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arithmetic/number_text.h"

namespace ninefold {

class SlotText {
 public:
  static constexpr std::size_t capacity = maxNumberTextLength;

  void assign(char c) {
    chars_[0] = c;
    length_ = 1;
    valueKnown_ = c >= '0' && c <= '9';
    value_ = c - '0';
  }
  void clear() {
    length_ = 0;
    valueKnown_ = false;
  }

  // The number text of `value`, remembering what it reads back as.
  void assignNumber(long double value, char decimalSeparator) {
    const NumberText text = formatNumberWithReadBack(value, decimalSeparator, chars_.data());
    length_ = static_cast<std::uint8_t>(text.length);
    value_ = text.readBack;
    valueKnown_ = text.readBackKnown;
  }

  // The value the text reads as. Texts the slot made itself (digits and
  // number texts) know it already; the same reading would only repeat it.
  long double value(char decimalSeparator) const {
    return valueKnown_ ? value_ : parseNumber(view(), decimalSeparator);
  }

  std::string_view view() const { return {chars_.data(), length_}; }
  bool empty() const { return length_ == 0; }
  // Whether the slot holds exactly the one-character text `c`.
  bool holds(char c) const { return length_ == 1 && chars_[0] == c; }

 private:
  std::array<char, capacity> chars_{};
  std::uint8_t length_ = 0;
  bool valueKnown_ = false;
  long double value_ = 0;
};

}  // namespace ninefold
