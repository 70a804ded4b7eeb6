#pragma once
// Where the results file lives: beside the program file, whatever the
// current folder is.

#include <string>
#include <string_view>

namespace ninefold {

// The program file's folder part (up to and with its last '\' or ':'),
// followed by "combinations.txt".
std::wstring resultsPath(std::wstring_view programPath);

}  // namespace ninefold
