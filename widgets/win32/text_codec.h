#pragma once
// Conversions between the program's byte strings and the system's wide
// characters. Texts of controls are ANSI code page bytes; hints and other
// texts written in the source are UTF-8.

#include <string>
#include <string_view>

namespace widgets::win32 {

std::wstring widenAnsi(std::string_view text);
std::string narrowAnsi(std::wstring_view text);
std::wstring widenUtf8(std::string_view text);

// The text as it comes back from the ANSI code page: a character that code
// page cannot hold becomes what the conversion makes of it (a best-fit
// character or the default "?"), the others stay.
std::wstring fittedToAnsi(std::wstring_view text);
std::string narrowUtf8(std::wstring_view text);

}  // namespace widgets::win32
