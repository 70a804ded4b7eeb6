#pragma once
// A short text of fixed capacity: one slot of the evaluator. It holds a
// one-character text as the expression put it there (a digit or a sign), or
// the number text of a fold's result, or nothing. Every number text and
// sign fits, and the folds copy slots without touching the heap.
//
// A number slot keeps the fold's extended result and the operand its text
// reads back as (its round trip, arithmetic/round_trip.h, which gives
// exactly what writing and reading the text would). The folds need nothing
// else, so the text itself is written only when somebody asks for it: the
// last fold's, which is the result, and any a test looks at.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arithmetic/double_rounding.h"
#include "arithmetic/number_text.h"
#include "arithmetic/round_trip.h"

namespace ninefold {

class SlotText {
 public:
  static constexpr std::size_t capacity = maxNumberTextLength;

  SlotText() = default;
  SlotText(const SlotText& other) { *this = other; }
  // The folds move slots about at every step: only a text that has been
  // written is copied with them.
  SlotText& operator=(const SlotText& other) {
    value_ = other.value_;
    operand_ = other.operand_;
    kind_ = other.kind_;
    separator_ = other.separator_;
    written_ = other.written_;
    length_ = other.length_;
    if (kind_ == Kind::character) {
      chars_[0] = other.chars_[0];
    } else if (written_) {
      chars_ = other.chars_;
    }
    return *this;
  }

  void assign(char c) {
    kind_ = Kind::character;
    chars_[0] = c;
    length_ = 1;
  }
  void clear() {
    kind_ = Kind::empty;
    length_ = 0;
  }

  // The number text of `value`, with `decimalSeparator` when it is written.
  void assignNumber(long double value, char decimalSeparator) {
    kind_ = Kind::number;
    value_ = value;
    operand_ = roundTrip(value);
    separator_ = decimalSeparator;
    written_ = false;
  }

  // What a fold takes from the slot: the value its text reads as, rounded
  // to a double. Texts the slot made itself (digits and number texts) know
  // it already; any other is read, and throws std::invalid_argument when it
  // is no number.
  double operand(char decimalSeparator) const {
    if (kind_ == Kind::number) return operand_;
    if (kind_ == Kind::character && chars_[0] >= '0' && chars_[0] <= '9') return chars_[0] - '0';
    return roundToDouble(parseNumber(view(), decimalSeparator));
  }

  // A number slot's fold result; what its text reads as for any other.
  long double value() const {
    if (kind_ == Kind::number) return value_;
    return operand(separator_);
  }

  std::string_view view() const {
    if (kind_ == Kind::number && !written_) {
      length_ = static_cast<std::uint8_t>(formatNumber(value_, separator_, chars_.data()));
      written_ = true;
    }
    return {chars_.data(), length_};
  }
  bool empty() const { return kind_ == Kind::empty; }
  // Whether the slot holds exactly the one-character text `c`.
  bool holds(char c) const { return kind_ == Kind::character && chars_[0] == c; }

 private:
  enum class Kind : std::uint8_t { empty, character, number };

  long double value_ = 0;  // a number slot's fold result
  double operand_ = 0;     // and what its text reads back as
  Kind kind_ = Kind::empty;
  char separator_ = '.';
  mutable bool written_ = false;
  mutable std::uint8_t length_ = 0;
  mutable std::array<char, capacity> chars_{};
};

}  // namespace ninefold
