#pragma once
// Bytes from outside (an input line, a command-line argument) shown in a
// message: between single quotes, with every byte that would not show as
// itself written as an escape, so a NUL, a line end or a byte of some other
// code page cannot cut the message short or garble the terminal.

#include <string>
#include <string_view>

namespace ninefold {

// 'text', with \r \n \t \\ \' and \xNN (lower-case hex) for every other
// control byte and every byte above 127.
std::string quotedText(std::string_view text);

}  // namespace ninefold
