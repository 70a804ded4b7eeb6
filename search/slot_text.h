#pragma once
// A short text of fixed capacity: one slot of the evaluator. Every number
// text and sign fits, and the folds copy slots without touching the heap.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "search/number_text.h"

namespace ninefold {

class SlotText {
 public:
  static constexpr std::size_t capacity = maxNumberTextLength;

  SlotText() = default;
  SlotText(std::string_view text) { assign(text); }  // NOLINT: reads like a text

  void assign(std::string_view text) {
    length_ = std::min(text.size(), capacity);
    std::copy_n(text.data(), length_, chars_.data());
  }
  void assign(char c) {
    chars_[0] = c;
    length_ = 1;
  }
  void clear() { length_ = 0; }

  // Room for formatNumber to write into; the caller sets the length after.
  char* buffer() { return chars_.data(); }
  void setLength(std::size_t length) { length_ = length; }

  std::string_view view() const { return {chars_.data(), length_}; }
  bool empty() const { return length_ == 0; }
  // Whether the slot holds exactly the one-character text `c`.
  bool holds(char c) const { return length_ == 1 && chars_[0] == c; }
  friend bool operator==(const SlotText& slot, std::string_view text) {
    return slot.view() == text;
  }

 private:
  std::array<char, capacity> chars_{};
  std::size_t length_ = 0;
};

}  // namespace ninefold
