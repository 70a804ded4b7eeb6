/*
 * Cuts the program path after its last backslash or colon, or to nothing when it has neither.
 */
#include "results/results_path.h"

namespace ninefold {

std::wstring resultsPath(std::wstring_view programPath) {
  const std::size_t separator = programPath.find_last_of(L"\\:");
  const std::size_t folderLength = separator == std::wstring_view::npos ? 0 : separator + 1;
  return std::wstring(programPath.substr(0, folderLength)) + L"combinations.txt";
}

}  // namespace ninefold
