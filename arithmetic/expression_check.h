#pragma once
// Whether a text is a candidate expression: the nine digits 1 to 9, each
// once, at the odd positions, one of + - / * at each even position.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/expression_shape.h"

namespace ninefold {

// Whether `text` is well formed: the quick answer, without saying why not.
bool isExpression(std::string_view text);

// Empty when `text` is well formed, otherwise what is wrong with it.
// Bytes that do not show as themselves are written as escapes.
std::optional<std::string> expressionFault(std::string_view text);

// Empty when some well-formed expression begins with `text` (the empty text
// included), otherwise what is wrong with it, in the same words.
std::optional<std::string> prefixFault(std::string_view text);

// What expressionFault says of a text of `length` bytes, for a line too long
// to keep.
std::string expressionLengthFault(std::uint64_t length);

}  // namespace ninefold
