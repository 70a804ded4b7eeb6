#pragma once
// The user's time format ("HH:mm:ss", "h:mm tt", ...), as
// the system's time formatting takes it: h H m s t are fields, text between
// single quotes is literal.

#include <string>
#include <string_view>

namespace widgets {

// The format itself when it shows the seconds; otherwise the format with
// the seconds added after the minutes (or at the end when it has no
// minutes), behind the separator that stands before the minutes, so that
// the time of day it gives still changes every second.
std::wstring timeFormatWithSeconds(std::wstring_view format);

}  // namespace widgets
