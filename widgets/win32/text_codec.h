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
std::string narrowUtf8(std::wstring_view text);

}  // namespace widgets::win32
