#include "arithmetic/expression_check.h"

#include <array>

#include "arithmetic/quoted_text.h"

namespace ninefold {
namespace {

std::string quoted(char c) { return quotedText(std::string_view(&c, 1)); }

}  // namespace

std::string expressionLengthFault(std::uint64_t length) {
  return "expected " + std::to_string(expressionLength) + " characters, got " + std::to_string(length);
}

std::optional<std::string> prefixFault(std::string_view text) {
  if (text.size() > expressionLength) {
    return "an expression has " + std::to_string(expressionLength) + " characters, this has " + std::to_string(text.size());
  }
  std::array<bool, 10> seen{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string position = "position " + std::to_string(i + 1);
    if (i % 2 == 1) {
      if (std::string_view("+-/*").find(c) == std::string_view::npos) {
        return position + " holds " + quoted(c) + " where a sign (+ - / *) belongs";
      }
      continue;
    }
    if (c < '1' || c > '9')
      return position + " holds " + quoted(c) + " where a digit 1 to 9 belongs";
    if (seen[c - '0']) return "digit " + std::string(1, c) + " is used twice";
    seen[c - '0'] = true;
  }
  return std::nullopt;
}

std::optional<std::string> expressionFault(std::string_view text) {
  if (text.size() != expressionLength) return expressionLengthFault(text.size());
  return prefixFault(text);
}

}  // namespace ninefold
