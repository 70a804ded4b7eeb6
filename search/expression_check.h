#pragma once
// Whether a text is a candidate expression: the nine digits 1 to 9, each
// once, at the odd positions, one of + - / * at each even position.

#include <optional>
#include <string>
#include <string_view>

namespace ninefold {

// Empty when `text` is well formed, otherwise what is wrong with it.
std::optional<std::string> expressionFault(std::string_view text);

}  // namespace ninefold
