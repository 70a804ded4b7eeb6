#pragma once
// An expression's text over a set of digits, packed four bits a character
// in the order of the bytes ('*' < '+' < '-' < '/' < '1' < ... < '9'), the
// last character in the lowest bits. All the texts over one set are
// equally long, so among them the first in byte order is the least
// number, and the least text of "X sign Y" over a split is the least X
// joined to the least Y. Up to 32 characters fit: every expression's 17.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ninefold {

class PackedText {
 public:
  // Above every text: what a search for the least starts from.
  static constexpr PackedText none() { return PackedText(~std::uint64_t{0}, ~std::uint64_t{0}); }
  static PackedText digit(int digit) {
    return PackedText(0, codeOf(static_cast<char>('0' + digit)));
  }
  // What a table keeps: a text of up to 16 characters (eight digits).
  static constexpr PackedText ofShort(std::uint64_t word) { return PackedText(0, word); }

  // "left sign right", where right has `rightLength` characters.
  friend PackedText joined(PackedText left, char sign, PackedText right, int rightLength) {
    PackedText text = left.shiftedBy(4 * (rightLength + 1));
    const int signShift = 4 * rightLength;
    (signShift < 64 ? text.low_ : text.high_) |= codeOf(sign) << (signShift % 64);
    text.low_ |= right.low_;
    text.high_ |= right.high_;
    return text;
  }

  // The short form; the text must have at most 16 characters.
  std::uint64_t shortWord() const {
    if (high_ != 0) throw std::logic_error("a text of more than 16 characters kept short");
    return low_;
  }
  bool isNone() const { return *this == none(); }
  std::string text(int length) const {
    std::string text(static_cast<std::size_t>(length), ' ');
    for (int i = 0; i < length; ++i) {
      const int shift = 4 * (length - 1 - i);
      const std::uint64_t word = shift >= 64 ? high_ >> (shift - 64) : low_ >> shift;
      text[static_cast<std::size_t>(i)] = characterOf(static_cast<int>(word & 0xf));
    }
    return text;
  }

  friend constexpr bool operator==(PackedText a, PackedText b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator<(PackedText a, PackedText b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }

 private:
  constexpr PackedText(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  // Codes 1 to 13 in byte order; 0 is no character.
  static constexpr const char* characters = " *+-/123456789";
  static std::uint64_t codeOf(char c) {
    switch (c) {
      case '*': return 1;
      case '+': return 2;
      case '-': return 3;
      case '/': return 4;
      default: break;
    }
    if (c < '1' || c > '9') throw std::logic_error(std::string("no '") + c + "' in an expression");
    return static_cast<std::uint64_t>(c - '1' + 5);
  }
  static char characterOf(int code) { return characters[code]; }

  PackedText shiftedBy(int bits) const {
    if (bits >= 64) return PackedText(low_ << (bits - 64), 0);
    return PackedText((high_ << bits) | (bits == 0 ? 0 : low_ >> (64 - bits)), low_ << bits);
  }

  std::uint64_t high_, low_;
};

// The length of every text over a set of `digits` digits.
constexpr int textLength(int digits) { return 2 * digits - 1; }

}  // namespace ninefold
