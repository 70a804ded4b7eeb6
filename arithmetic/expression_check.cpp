/*
 * Judges texts in two ways: isExpression gives a bare yes or no, while prefixFault walks the text
 * and words the first fault it meets. expressionFault settles the length first, then tries the
 * quick test, and asks prefixFault for the reason when that fails.
 */
#include "arithmetic/expression_check.h"

#include <array>

#include "arithmetic/quoted_text.h"

namespace ninefold {
namespace {

std::string quoted(char c) { return quotedText(std::string_view(&c, 1)); }

// What stands at position `index` (from 0) where something else belongs.
std::string misplaced(std::size_t index, char c, const char* belongs) {
  return "position " + std::to_string(index + 1) + " holds " + quoted(c) + " where " + belongs +
         " belongs";
}

}  // namespace

std::string expressionLengthFault(std::uint64_t length) {
  return "expected " + std::to_string(expressionLength) + " characters, got " +
         std::to_string(length);
}

std::optional<std::string> prefixFault(std::string_view text) {
  if (text.size() > expressionLength) {
    return "an expression has " + std::to_string(expressionLength) + " characters, this has " +
           std::to_string(text.size());
  }
  std::array<bool, 10> seen{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i % 2 == 1) {
      if (c != '+' && c != '-' && c != '/' && c != '*') return misplaced(i, c, "a sign (+ - / *)");
      continue;
    }
    if (c < '1' || c > '9') return misplaced(i, c, "a digit 1 to 9");
    if (seen[c - '0']) return "digit " + std::string(1, c) + " is used twice";
    seen[c - '0'] = true;
  }
  return std::nullopt;
}

bool isExpression(std::string_view text) {
  if (text.size() != expressionLength) return false;
  unsigned digitsSeen = 0;
  for (std::size_t i = 0; i < expressionLength; i += 2) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
    // One comparison covers both ends: for '0' or any byte below it the unsigned subtraction wraps
    // to a huge number, and '9' gives exactly 8.
    if (digit - 1 > 8) return false;
    digitsSeen |= 1u << digit;
  }
  for (std::size_t i = 1; i < expressionLength; i += 2) {
    const char c = text[i];
    if (c != '+' && c != '-' && c != '/' && c != '*') return false;
  }
  // Bits 1 to 9. Nine digits can set all nine bits only if none repeats, so this also rules out
  // duplicates.
  return digitsSeen == 0x3fe;
}

namespace {

// A space or a tab at either end, which a line's length alone would hide.
std::string blankAtEnds(std::string_view text) {
  auto blank = [](char c) { return c == ' ' ? "a space" : c == '\t' ? "a tab" : nullptr; };
  if (text.empty()) return "";
  // The end is looked at first, so a text with blanks at both ends is told of the last one.
  if (const char* last = blank(text.back())) return std::string(", the last ") + last;
  if (const char* first = blank(text.front())) return std::string(", the first ") + first;
  return "";
}

}  // namespace

std::optional<std::string> expressionFault(std::string_view text) {
  if (text.size() != expressionLength) {
    return expressionLengthFault(text.size()) + blankAtEnds(text);
  }
  if (isExpression(text)) return std::nullopt;
  // Both checks must accept the same full-length texts, or a text that isExpression rejects could
  // come back from here without a fault.
  return prefixFault(text);
}

}  // namespace ninefold
