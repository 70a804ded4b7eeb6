/*
 * Turns down a proposed separator with a sentence saying why, or returns nothing when it passes.
 * The tests go from the length through control bytes, the space, digits and signs to the exponent
 * letters, and the first that matches gives the answer.
 */
#include "arithmetic/decimal_separator.h"

#include <cstdio>

namespace ninefold {

std::optional<std::string> decimalSeparatorFault(std::string_view separator) {
  if (separator.size() != 1) {
    return "the decimal separator must be one byte, not " +
           (separator.empty() ? std::string("the empty text")
                              : std::to_string(separator.size()) + " bytes");
  }
  const char c = separator[0];
  // Unsigned, because where char is signed the bytes from 0x80 up are negative and would pass for
  // control bytes below 0x20.
  const auto byte = static_cast<unsigned char>(c);
  const std::string quoted = std::string("'") + c + "'";
  if (byte < 0x20 || byte == 0x7f) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return std::string("the control byte ") + code +
           " cannot be the decimal separator: it does not show as a character";
  }
  if (c == ' ') {
    return std::string(
        "a space cannot be the decimal separator: number texts are read with the spaces around "
        "them skipped");
  }
  if (c >= '0' && c <= '9') {
    return "the digit " + quoted + " cannot be the decimal separator: it would read as a digit";
  }
  if (c == '+' || c == '-') {
    return quoted + " cannot be the decimal separator: number texts use it as a sign";
  }
  if (c == 'E' || c == 'e') {
    return quoted + " cannot be the decimal separator: number texts use it for the exponent";
  }
  return std::nullopt;
}

}  // namespace ninefold
