#pragma once
// The lines of a multi-line text as the program counts them: split at line
// ends (CR LF, or a lone LF or CR as pasted text may hold), a final line end
// opening no further line. Wrapping on screen plays no part.

#include <string>
#include <string_view>
#include <vector>

namespace widgets {

std::vector<std::string> logicalLines(std::string_view text);

// What to add at the end of a text so that `line` stands on a line of its
// own and is followed by a line end, whatever the user left at the end.
std::string lineAppendix(bool textEndsWithLineEnd, std::string_view line);

}  // namespace widgets
