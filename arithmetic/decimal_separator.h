#pragma once
// Which bytes can be the decimal separator of the number texts. The texts
// must read back as they were written, so the separator cannot be a byte
// that a number text already uses for something else, nor one that does not
// show as a character.

#include <optional>
#include <string>
#include <string_view>

namespace ninefold {

// Where the locale gives none that works, and where nobody asks for another.
inline constexpr char fallbackDecimalSeparator = '.';

// Empty when `separator` (one byte, as the tools take it from their
// command line) can be the decimal separator, otherwise why not.
std::optional<std::string> decimalSeparatorFault(std::string_view separator);

inline bool isUsableDecimalSeparator(char separator) {
  return !decimalSeparatorFault(std::string_view(&separator, 1));
}

}  // namespace ninefold
